#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Ease.h"
#include "Tarn/Animations/AnimationSettingsBase.h"

namespace Utilities {

// Turns the target the shortest way to the Euler angles `to`, in local or world space.
class Rotation : public AnimationSettingsBase {
public:
    Engine::Vec3 to;
    float duration = 1;
    Engine::Tweening::Ease ease = Engine::Tweening::Ease::Linear;
    bool isRelative = false;
    bool isLocal = false;

    Engine::Tweening::Tween Play(Engine::Transform& target) const override;

    static void Reflect(Engine::RecordBuilder<Rotation>& r);
};

}  // namespace Utilities
