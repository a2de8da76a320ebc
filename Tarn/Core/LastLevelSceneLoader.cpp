/*
 * On the first frame the stored LastSceneNumber is read from the progression database and handed
 * to the scene loader. FindLazy may return null for either one, and then nothing is loaded.
 */
#include "Tarn/Core/LastLevelSceneLoader.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::Gameplay {

void LastLevelSceneLoader::OnFirstFrame() {
    auto* loader = Tarn::Utilities::LazySugar::FindLazy<Tarn::Core::SceneLoader>();
    auto* db = Tarn::Utilities::LazySugar::FindLazy<Tarn::Databases::GameProgressionDatabase>();
    if (loader && db) loader->LoadLevel(db->LastSceneNumber.Value());
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::LastLevelSceneLoader, Engine::Component)
