/*
 * Publishes the ten authored layout values of the component to the engine's reflection and
 * registers the type with SmartScript as its base. Starting values come from the member
 * initialisers in the header, and nothing in the class reads them back.
 */
#include "Tarn/Gameplay/ArraySpawner.h"

#include "Engine/Core/Register.h"

namespace Tarn {

// Each entry ties a reflected name to a member and a description. The name is a plain string, so
// renaming the C++ member does not rename the reflected field with it.
void ArraySpawner::Reflect(Engine::TypeBuilder<ArraySpawner>& t) {
    t.Field("_count", &ArraySpawner::_count, "copies along x, y and z (layout-tool data; nothing builds the grid while the game runs)")
        .Field("_step", &ArraySpawner::_step, "distance between neighbouring copies, metres (layout data; no effect in the game)")
        .Field("_templateObjects", &ArraySpawner::_templateObjects, "templates the layout tool places (layout data; no effect in the game)")
        .Field("_shuffle", &ArraySpawner::_shuffle, "place the templates in random order (layout data; no effect in the game)")
        .Field("_rebuildOnStart", &ArraySpawner::_rebuildOnStart, "rebuild the layout when the scene starts (layout data; no effect in the game)")
        .Field("_folder", &ArraySpawner::_folder, "parent of the placed copies (layout data; no effect in the game)")
        .Field("_fromMiddle", &ArraySpawner::_fromMiddle, "centre the grid on the object instead of starting at it (layout data; no effect in the game)")
        .Field("_autoCountMode", &ArraySpawner::_autoCountMode, "axes whose count the tool derives: None, X or XZ (layout data; no effect in the game)")
        .Field("_showGizmo", &ArraySpawner::_showGizmo, "draw the grid while authoring (layout data; no effect in the game)")
        .Field("_replayOnRebuild", &ArraySpawner::_replayOnRebuild, "play the copies' animations again after a rebuild (layout data; no effect in the game)");
}

}  // namespace Tarn

// This stands outside the namespace, so both types are spelled out in full; the second must stay
// the base class that the header declares.
ENGINE_REGISTER(Tarn::ArraySpawner, Tarn::Utilities::SmartScript)
