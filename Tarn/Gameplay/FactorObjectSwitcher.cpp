/*
 * Maps a fraction to one child and switches the others off. OnFirstFrame takes a snapshot of the
 * children, and OnFrame applies the selection to it each frame.
 */
#include "Tarn/Gameplay/FactorObjectSwitcher.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void FactorObjectSwitcher::Reflect(Engine::TypeBuilder<FactorObjectSwitcher>& t) {
    t.Field("factor", &FactorObjectSwitcher::factor, "0..1: which child stays active (0 the first, 1 and above the last)").Field("_children", &FactorObjectSwitcher::_children, "replaced on the first frame by the direct children; authored entries are not kept");
}

int FactorObjectSwitcher::IndexOf(float factor, int count) {
    // With four children, 0.6 gives 2.4 and so index 2, while 1 gives 4, which is limited to 3.
    // Negative factors stay at 0.
    const float scaled = std::floor(factor * float(count));
    const float last = float(count - 1);
    // NaN fails both comparisons and stays at 0.
    float index = 0;
    if (scaled >= last)
        index = last;
    else if (scaled > 0)
        index = scaled;
    // The value is within range by now; converting an infinite, NaN or oversized float to int
    // would be undefined behaviour.
    return int(index);
}

void FactorObjectSwitcher::OnFirstFrame() {
    _children.clear();
    for (Engine::Transform* child : transform().children()) _children.emplace_back(child);
}

void FactorObjectSwitcher::OnFrame() {
    // IndexOf needs at least one child: a count of 0 would make its upper limit -1.
    if (_children.empty()) return;
    const int selected = IndexOf(factor, int(_children.size()));
    // Applied each frame, so a child switched by other code is set back. A destroyed child keeps
    // its slot, and the other indices do not shift.
    for (int i = 0; i < int(_children.size()); ++i)
        if (Engine::Transform* child = _children[size_t(i)].Get()) child->sceneObject().SetActive(i == selected);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FactorObjectSwitcher, Engine::Component)
