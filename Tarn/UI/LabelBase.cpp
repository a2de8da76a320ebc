/*
 * Composes the label's text as prefix plus the subclass's GetText and decides when to redo it from
 * the sign of UpdateRate, which the first-frame and per-frame callbacks both consult.
 */
#include "Tarn/UI/LabelBase.h"

#include "Engine/Core/Register.h"
#include "Tarn/UI/TextLabel.h"

namespace Tarn::UI {

void LabelBase::Reflect(Engine::TypeBuilder<LabelBase>& t) {
    t.Field("_label", &LabelBase::_label, "label the text is written into")
        .Field("_preText", &LabelBase::_preText, "text in front of the computed text")
        .Method("Redraw", &LabelBase::Redraw)
        .Validate([](const LabelBase& label, std::vector<std::string>& problems) {
            // An unset label passes validation, since Redraw simply skips it.
            if (label._label && !TextLabel::IsText(label._label.Get()))
                problems.push_back("_label refers to " + label._label->ToString() + ", which is not a text label");
        });
}

void LabelBase::Redraw() {
    // A label without a text to write into has nothing to show; GetText is not worth running.
    TextLabel label(_label.Get());
    if (!label) return;
    label.SetText(_preText + GetText());
}

void LabelBase::OnFirstFrame() {
    Redraw();
    // A rate of exactly 0 passes neither this test nor the one in OnFrame, so these callbacks draw
    // the text just once.
    if (UpdateRate() > 0) ScheduleRepeating("Redraw", StartRate(), UpdateRate());
}

void LabelBase::OnFrame() {
    if (UpdateRate() < 0) Redraw();
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::LabelBase, Engine::Component)
