/*
 * Builds a uniform scale tween from the stored settings; one float serves all three axes, so to =
 * 2 ends at (2, 2, 2) when not relative.
 */
#include "Tarn/Animations/Scale.h"

#include "Engine/Core/Transform.h"
#include "Engine/Tweening/TransformTweens.h"

namespace Utilities {

Engine::Tweening::Tween Scale::Play(Engine::Transform& target) const {
    return Engine::Tweening::Scale(target, to, duration).SetEase(ease).SetRelative(isRelative);
}

void Scale::Reflect(Engine::RecordBuilder<Scale>& r) {
    r.Field("to", &Scale::to).Field("duration", &Scale::duration).Field("ease", &Scale::ease).Field("isRelative", &Scale::isRelative);
}

}  // namespace Utilities
