#pragma once
#include "Engine/Tweening/Tween.h"

namespace Engine {
class Transform;
}

namespace Utilities {

// A small tween preset authored inside other components; Play starts its tween on a target.
class AnimationSettingsBase {
public:
    virtual ~AnimationSettingsBase() = default;
    virtual Engine::Tweening::Tween Play(Engine::Transform& target) const = 0;
};

}  // namespace Utilities
