#pragma once
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// The HUD icon that flying coins land in. Each punch starts from the scale the icon had on
// creation, so quick landings never leave it inflated.
class FlyingUIIcon : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<FlyingUIIcon>& t);

    void OnCreated() override;
    void Punch();

    Engine::Vec3 OriginalScale() const { return _originalScale; }
    Engine::Tweening::Tween CurrentPunch() const { return _punch; }

private:
    Engine::Tweening::Tween _punch;
    Engine::Vec3 _originalScale{1, 1, 1};
};

}  // namespace Tarn
