/*
 * Remembers the first available target's corner radii on creation and tweens the corners of all
 * present targets to the authored radius or back to the remembered one. Both directions share one
 * helper and differ only in the end value.
 */
#include "Tarn/UI/RoundnessUIAnim.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/Tweening.h"
#include "Engine/UI/UiRoundedImage.h"

namespace Tarn::UI {

void RoundnessUIAnim::Reflect(Engine::TypeBuilder<RoundnessUIAnim>& t) {
    t.Field("to", &RoundnessUIAnim::to, "corner radius tweened to on press or hover, in UI units")
        .Field("targets", &RoundnessUIAnim::targets, "rounded images whose corners change; needs at least one")
        .Field("originalRadius", &RoundnessUIAnim::originalRadius, "the four corner radii of the first target, captured on creation (its first is returned to); an authored value is replaced");
}

void RoundnessUIAnim::OnCreated() {
    for (const auto& target : targets) {
        // Empty handles are skipped, so the radii come from the first target that exists, not
        // necessarily the first entry.
        if (const Engine::UiRoundedImage* image = target.Get()) {
            originalRadius = image->cornerRadii();
            return;
        }
    }
    throw Engine::IndexError("RoundnessUIAnim on " + sceneObject().name() + " has no target image.");
}

void RoundnessUIAnim::Positive() { Animate(to); }

// Every target returns to this one radius, whatever its own was: captured radii of 8, 8, 0, 0
// bring all corners to 8.
void RoundnessUIAnim::Negative() { Animate(originalRadius[0]); }

void RoundnessUIAnim::Animate(float end) {
    const float d = Duration();
    for (const auto& target : targets) {
        Engine::UiRoundedImage* image = target.Get();
        if (!image) continue;
        // The tween starts from corner 0 but writes all four, so differing corners become equal as
        // soon as it sets a value.
        Engine::Tweening::To(
            *image, [image] { return image->cornerRadius(0); }, [image](float r) { image->SetAllCornerRadii(r); }, end,
            d);
    }
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::RoundnessUIAnim, Tarn::UI::UIAnim)
