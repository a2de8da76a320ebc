/*
 * Tweens a group of UI graphics to a highlight colour and back. OnCreated stores one original per
 * target, and Positive and Negative look it up by the same index, so the capture has to come
 * before either of them. Both take their length from Duration() and skip targets that are empty.
 */
#include "Tarn/UI/ColorUIAnim.h"

#include "Engine/Core/Register.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/UI/UiGraphic.h"

namespace Tarn::UI {

void ColorUIAnim::Reflect(Engine::TypeBuilder<ColorUIAnim>& t) {
    t.Field("to", &ColorUIAnim::to, "colour tweened to on press or hover (with isAlphaOnly only its alpha, 0..1); added to the original when relative")
        .Field("isAlphaOnly", &ColorUIAnim::isAlphaOnly, "tween only the transparency and keep the colour")
        .Field("isRelative", &ColorUIAnim::isRelative, "to is added to each graphic's original colour")
        .Field("targetGraphics", &ColorUIAnim::targetGraphics, "UI graphics tinted")
        .Field("originalColors", &ColorUIAnim::originalColors, "colours the graphics return to; captured from them on creation, an authored value is replaced");
}

void ColorUIAnim::OnCreated() {
    // Captured afresh (a copy of a live animation brings its source's colours along), one entry
    // per target, so that an empty target cannot shift the entries after it.
    originalColors.clear();
    for (const auto& target : targetGraphics) {
        const Engine::UiGraphic* graphic = target.Get();
        originalColors.push_back(graphic ? graphic->color() : Engine::Color::Clear());
    }
}

void ColorUIAnim::Positive() {
    const float d = Duration();
    // Bounded by both lists, so a target without a captured original is left alone rather than
    // read past the end.
    for (size_t i = 0; i < targetGraphics.size() && i < originalColors.size(); ++i) {
        Engine::UiGraphic* graphic = targetGraphics[i].Get();
        if (!graphic) continue;
        const Engine::Color& original = originalColors[i];
        if (isAlphaOnly) {
            // With the default to.a of 0.7, a graphic whose original alpha is 0.2 heads for 0.9
            // when relative and for 0.7 otherwise.
            Engine::Tweening::Fade(*graphic, isRelative ? original.a + to.a : to.a, d);
        } else {
            Engine::Tweening::ColorTo(*graphic, isRelative ? original + to : to, d);
        }
    }
}

// Heads for the stored originals instead of subtracting `to`, so a Positive cut short midway still
// returns to the exact starting colour.
void ColorUIAnim::Negative() {
    const float d = Duration();
    for (size_t i = 0; i < targetGraphics.size() && i < originalColors.size(); ++i) {
        Engine::UiGraphic* graphic = targetGraphics[i].Get();
        if (!graphic) continue;
        if (isAlphaOnly) {
            Engine::Tweening::Fade(*graphic, originalColors[i].a, d);
        } else {
            Engine::Tweening::ColorTo(*graphic, originalColors[i], d);
        }
    }
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::ColorUIAnim, Tarn::UI::UIAnim)
