#pragma once
#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Tweening/Ease.h"

namespace Engine::Tweening {

// Settings asset "TweenDefaults" (content/Resources/TweenDefaults.json): what every new tween
// starts with. Read once per application, when the first tween is made; without the file the
// construction defaults below hold.
class TweenDefaults : public Asset {
public:
    Ease defaultEase = Ease::OutQuad;
    // New tweens play by themselves from the next update.
    bool autoPlay = true;
    // Completed tweens are killed.
    bool autoKill = true;

    static void Reflect(TypeBuilder<TweenDefaults>& t);
};

}  // namespace Engine::Tweening
