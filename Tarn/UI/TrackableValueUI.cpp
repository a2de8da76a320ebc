/*
 * Instantiates the value display for float and int64_t and registers both, along with the names of
 * PunchMode.
 */
#include "Tarn/UI/TrackableValueUI.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

template class TrackableValueUI<float>;
template class TrackableValueUI<int64_t>;

namespace {
// The constant exists for its initialiser, which registers the enum.
const bool punchModeNames = [] {
    Engine::RegisterEnum<PunchMode>({{"Icon", 0}, {"Label", 1}, {"Both", 2}, {"None", 3}});
    return true;
}();
}  // namespace

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::TrackableValueUI<float>, Engine::Component)
ENGINE_REGISTER(Tarn::UI::TrackableValueUI<int64_t>, Engine::Component)
