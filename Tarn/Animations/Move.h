#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Ease.h"
#include "Tarn/Animations/AnimationSettingsBase.h"

namespace Utilities {

// Moves the target's world position to `to` (an offset when relative).
class Move : public AnimationSettingsBase {
public:
    Engine::Vec3 to;
    float duration = 1;
    Engine::Tweening::Ease ease = Engine::Tweening::Ease::Linear;
    bool isRelative = true;

    Engine::Tweening::Tween Play(Engine::Transform& target) const override;

    static void Reflect(Engine::RecordBuilder<Move>& r);
};

}  // namespace Utilities
