#pragma once
#include <cstdint>
#include <optional>

#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn {

// Punches the target's scale, each time from the resting scale captured on the first build: a
// new punch kills the last one and puts the scale back first.
class PunchAnimation : public Tarn::Animations::TarnAnimation {
public:
    bool _isPunchUI = false;  // the standard UI bounce instead of the own settings
    int32_t _vibratio = 0;
    float _elasity = 0;

    // The own object's local scale as first read.
    Engine::Vec3 OriginalScale();

    static void Reflect(Engine::TypeBuilder<PunchAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;

private:
    std::optional<Engine::Vec3> _originalScale;
    Engine::Tweening::Tween _lastPunch;
};

}  // namespace Tarn
