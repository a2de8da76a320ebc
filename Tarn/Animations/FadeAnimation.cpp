/*
 * Builds the fades for the target's sprite view and UI graphics and returns one tween to stand for
 * the animation. The first graphic's fade is that tween if there is a graphic, otherwise the
 * sprite's; with neither, an error is thrown.
 */
#include "Tarn/Animations/FadeAnimation.h"

#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/UI/UiGraphic.h"
#include "Tarn/Animations/AvoidChildrenFade.h"

namespace Tarn::Animations {

Engine::Tweening::Tween FadeAnimation::CreateTween() {
    Engine::SceneObject& target = Target()->sceneObject();
    const float end = CalculatedTo();
    const float seconds = CalculatedDuration();

    Engine::Tweening::Tween sprite;
    if (auto* view = target.Get<Engine::SpriteView>()) sprite = Engine::Tweening::Fade(*view, end, seconds);

    std::vector<Engine::UiGraphic*> graphics;
    for (Engine::UiGraphic* g : target.FindAllInChildren<Engine::UiGraphic>()) {
        const Engine::SceneObject& owner = g->sceneObject();
        // The marker is ignored on the object that carries this animation; on any other object it
        // keeps the graphic out.
        if (&owner == &sceneObject() || !owner.Get<Third::Tarn_Scripts::Animations::AvoidChildrenFade>())
            graphics.push_back(g);
    }
    if (graphics.empty()) {
        if (sprite.IsActive()) return sprite;
        throw Engine::Error(kNothingToFade);
    }
    Engine::Tweening::Tween first;
    for (Engine::UiGraphic* g : graphics) {
        Engine::Tweening::Tween fade = Engine::Tweening::Fade(*g, end, seconds);
        if (_isFrom) fade.From();
        // Stays inactive until a fade is stored in it. With three graphics, the first fade is
        // returned and the second and third get their ease below, since the caller never receives
        // them.
        if (!first.IsActive()) {
            first = fade;  // the base gives it the animation's ease
            continue;
        }
        // The untracked fades keep pace with the first one.
        if (_ease == Engine::Tweening::Ease::Curve)
            fade.SetEase(curve);
        else
            fade.SetEase(_ease);
    }
    return first;
}

void FadeAnimation::Reflect(Engine::TypeBuilder<FadeAnimation>&) {}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::FadeAnimation, Tarn::Animations::TarnAnimation)
