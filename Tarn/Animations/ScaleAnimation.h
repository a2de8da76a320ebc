#pragma once
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn::Animations {

// A uniform scale to the end value; with _isFrom, from the end value (applied at once) back to
// the target's current local x scale.
class ScaleAnimation : public TarnAnimation {
public:
    static void Reflect(Engine::TypeBuilder<ScaleAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;
};

}  // namespace Tarn::Animations
