/*
 * Turns the authored size, duration and ease into one uniform scale tween. When relative, the
 * value is added, not multiplied: 0.5 on a start scale of 2 ends at 2.5.
 */
#include "Tarn/Animations/Scale.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Scale::Play(Engine::Transform& target) const {
    return Engine::Tweening::Scale(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

void Scale::Reflect(Engine::RecordBuilder<Scale>& r) {
    r.Field("to", &Scale::to, "end scale per axis (1 is the authored size; added to the start scale when relative)").Field("duration", &Scale::duration, "seconds").Field("ease", &Scale::ease, "ease of the scaling").Field("isRelative", &Scale::isRelative, "to is added to the start scale");
}

}  // namespace Utilities
