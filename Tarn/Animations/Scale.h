#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Tweening/Ease.h"
#include "Tarn/Animations/AnimationSettingsBase.h"

namespace Utilities {

// A uniform scale of the target to `to`.
class Scale : public AnimationSettingsBase {
public:
    float to = 1;
    float duration = 1;
    Engine::Tweening::Ease ease = Engine::Tweening::Ease::Linear;
    bool isRelative = false;

    Engine::Tweening::Tween Play(Engine::Transform& target) const override;

    static void Reflect(Engine::RecordBuilder<Scale>& r);
};

}  // namespace Utilities
