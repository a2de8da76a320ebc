#pragma once
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn::Animations {

// Fades the alpha of the target's UI graphics (its own and its active descendants', except those
// on objects marked AvoidChildrenFade below it) or of its sprite view. Only the first graphic's
// fade is the animation's tween; the others play once on their own.
class FadeAnimation : public TarnAnimation {
public:
    static constexpr const char* kNothingToFade = "Can`t fade because there is no maskable or SpriteRenderer!";

    static void Reflect(Engine::TypeBuilder<FadeAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;
};

}  // namespace Tarn::Animations
