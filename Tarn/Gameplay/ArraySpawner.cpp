#include "Tarn/Gameplay/ArraySpawner.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void ArraySpawner::Reflect(Engine::TypeBuilder<ArraySpawner>& t) {
    t.Field("_count", &ArraySpawner::_count, "copies along x, y and z for the layout tool (layout data only; nothing builds it while the game runs)")
        .Field("_step", &ArraySpawner::_step, "distance between neighbouring copies, metres (layout data)")
        .Field("_templateObjects", &ArraySpawner::_templateObjects, "templates the layout tool places (layout data)")
        .Field("_shuffle", &ArraySpawner::_shuffle, "place the templates in random order (layout data)")
        .Field("_rebuildOnStart", &ArraySpawner::_rebuildOnStart, "rebuild the layout when the scene starts (layout data; not done by the game)")
        .Field("_folder", &ArraySpawner::_folder, "parent of the placed copies (layout data)")
        .Field("_fromMiddle", &ArraySpawner::_fromMiddle, "centre the grid on the object instead of starting at it (layout data)")
        .Field("_autoCountMode", &ArraySpawner::_autoCountMode, "axis whose count follows the number of templates; None keeps _count (layout data)")
        .Field("_showGizmo", &ArraySpawner::_showGizmo, "draw the grid while authoring (layout data)")
        .Field("_replayOnRebuild", &ArraySpawner::_replayOnRebuild, "play the copies' animations again after a rebuild (layout data)");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ArraySpawner, Tarn::Utilities::SmartScript)
