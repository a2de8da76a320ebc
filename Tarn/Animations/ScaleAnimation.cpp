#include "Tarn/Animations/ScaleAnimation.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"

namespace Tarn::Animations {

Engine::Tweening::Tween ScaleAnimation::CreateTween() {
    Engine::Transform* target = Target();
    const float end = CalculatedTo();
    const float seconds = CalculatedDuration();
    if (!_isFrom) return Engine::Tweening::Scale(*target, end, seconds);
    // Read as a uniform scale of its x, so the animation ends uniform whatever the scale was.
    auto uniformX = [target] {
        const float x = target->localScale().x;
        return Engine::Vec3{x, x, x};
    };
    auto write = [target](Engine::Vec3 v) { target->SetLocalScale(v); };
    return Engine::Tweening::To(*target, uniformX, write, Engine::Vec3{end, end, end}, seconds).From();
}

void ScaleAnimation::Reflect(Engine::TypeBuilder<ScaleAnimation>&) {}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::ScaleAnimation, Tarn::Animations::TarnAnimation)
