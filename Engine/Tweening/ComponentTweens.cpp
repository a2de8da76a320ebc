/*
 * Builds tweens over component properties by giving To a getter, a setter, the end value and the
 * duration. The lambdas hold a raw pointer to the component, which is also passed as the tween's
 * target. That ties the tween's life to the component; with a different target the pointer could
 * dangle.
 */
#include "Engine/Tweening/ComponentTweens.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Rendering/RenderView.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Tweening/Tweening.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"

namespace Engine::Tweening {

Tween Fade(UiGraphic& t, float alpha, float duration) {
    UiGraphic* g = &t;
    return To(t, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween ColorTo(UiGraphic& t, Color to, float duration) {
    UiGraphic* g = &t;
    return To(t, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

Tween Fade(UiGroup& t, float alpha, float duration) {
    UiGroup* g = &t;
    return To(t, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween Fade(SpriteView& t, float alpha, float duration) {
    SpriteView* s = &t;
    return To(t, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, duration);
}

Tween ColorTo(SpriteView& t, Color to, float duration) {
    SpriteView* s = &t;
    return To(t, [s] { return s->color; }, [s](Color c) { s->color = c; }, to, duration);
}

// Both lambdas capture property by value, because they are used after this call has returned and
// its parameter is gone.
Tween MaterialColor(RenderView& t, std::string property, Color to, float duration, size_t slot) {
    RenderView* v = &t;
    return To(
        t, [v, property, slot] { return v->GetColor(property, slot); },
        [v, property, slot](Color c) { v->SetColor(property, c, slot); }, to, duration);
}

Tween MaterialFade(RenderView& t, float alpha, float duration, size_t slot) {
    RenderView* v = &t;
    return To(
        t, [v, slot] { return v->GetColor("_Color", slot).a; },
        [v, slot](float a) { v->SetColor("_Color", v->GetColor("_Color", slot).WithAlpha(a), slot); }, alpha, duration);
}

Tween CameraDistance(VirtualCamera& t, float distance, float duration) {
    VirtualCamera* c = &t;
    // Calls body() afresh on each access instead of holding a reference to what it returned
    // earlier.
    return To(t, [c] { return c->body().cameraDistance; }, [c](float d) { c->body().cameraDistance = d; }, distance,
              duration);
}

}  // namespace Engine::Tweening
