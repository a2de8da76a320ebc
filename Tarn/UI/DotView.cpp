/*
 * Keeps a row of pips in step with a counter. Enabling collects the pips, subscribes Redraw and
 * draws the current value; disabling unsubscribes from that same stored value.
 */
#include "Tarn/UI/DotView.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/UI/Dot.h"

namespace Tarn::UI {

void DotView::Reflect(Engine::TypeBuilder<DotView>& t) {
    t.Field("_dots", &DotView::_dots, "pips in fill order; replaced on each enable by the pips found under this object").Method("Redraw", &DotView::Redraw);
}

void DotView::OnEnabled() {
    _dots.clear();
    for (Dot* dot : FindAllInChildren<Dot>()) _dots.emplace_back(dot);
    _trackable = Trackable();
    Tarn::Common::TrackableValue<int32_t>* value = _trackable.Get();
    if (!value) return;
    value->Changed.Add(this, &DotView::Redraw);
    Redraw(value->Value());
}

void DotView::OnDisabled() {
    if (auto* value = _trackable.Get()) value->Changed.Remove(this, &DotView::Redraw);
    _trackable.Reset();
}

void DotView::Redraw(int32_t count) {
    // Empties the whole row before filling, so a pip that stays filled is still switched off and
    // on again by each redraw.
    for (const auto& dot : _dots)
        if (Dot* d = dot.Get()) d->SetIsFilled(false);
    // With 5 pips, a count of 7 gives 5 and -2 gives 0.
    const size_t filled = size_t(std::clamp<int64_t>(count, 0, int64_t(_dots.size())));
    for (size_t i = 0; i < filled; ++i)
        if (Dot* d = _dots[i].Get()) d->SetIsFilled(true);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::DotView, Engine::Component)
