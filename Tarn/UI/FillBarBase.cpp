/*
 * Moves an image's fill towards the result of Calculate each frame. _desired is refreshed even
 * when there is no image to draw it.
 */
#include "Tarn/UI/FillBarBase.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/UI/UiImage.h"

namespace Tarn::UI {

void FillBarBase::Reflect(Engine::TypeBuilder<FillBarBase>& t) {
    t.Field("_image", &FillBarBase::_image, "UI image whose fill amount shows the value").Field("_lerp", &FillBarBase::_lerp, "fraction of the remaining distance closed each frame, 0..1; negative jumps to the value at once").Field("_desired", &FillBarBase::_desired, "fill the bar is heading for, 0..1; computed every frame, an authored value is replaced");
}

void FillBarBase::OnFrame() {
    _desired = Calculate();
    Engine::UiImage* image = _image.Get();
    if (!image) return;
    if (_lerp < 0) {
        image->SetFillAmount(_desired);
    } else {
        const float current = image->fillAmount();
        // From 0.2 towards 1 with _lerp 0.25 the fill goes to 0.4, then 0.55. The cap at 1
        // prevents overshoot, and 0 keeps the bar still.
        image->SetFillAmount(current + std::min(_lerp, 1.0f) * (_desired - current));
    }
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::FillBarBase, Engine::Component)
