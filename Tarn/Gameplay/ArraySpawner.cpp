#include "Tarn/Gameplay/ArraySpawner.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void ArraySpawner::Reflect(Engine::TypeBuilder<ArraySpawner>& t) {
    t.Field("_count", &ArraySpawner::_count)
        .Field("_step", &ArraySpawner::_step)
        .Field("_templateObjects", &ArraySpawner::_templateObjects)
        .Field("_shuffle", &ArraySpawner::_shuffle)
        .Field("_rebuildOnStart", &ArraySpawner::_rebuildOnStart)
        .Field("_folder", &ArraySpawner::_folder)
        .Field("_fromMiddle", &ArraySpawner::_fromMiddle)
        .Field("_autoCountMode", &ArraySpawner::_autoCountMode)
        .Field("_showGizmo", &ArraySpawner::_showGizmo)
        .Field("_replayOnRebuild", &ArraySpawner::_replayOnRebuild);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ArraySpawner, Tarn::Utilities::SmartScript)
