/*
 * On each click, looks up the scene loader and the progression database and loads the level stored
 * in LastSceneNumber.
 */
#include "Tarn/UI/GoRecentLevelOnClick.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::UI {

void GoRecentLevelOnClick::OnClick() {
    using Tarn::Utilities::LazySugar;
    auto* loader = LazySugar::FindLazy<Tarn::Core::SceneLoader>();
    auto* db = LazySugar::FindLazy<Tarn::Databases::GameProgressionDatabase>();
    // Both are checked before the database is read; there is no once-only flag here, so every
    // click asks again.
    if (!loader || !db) throw Engine::NullHandleError("GoRecentLevelOnClick found no SceneLoader or GameProgressionDatabase");
    loader->LoadLevel(db->LastSceneNumber.Value());
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::GoRecentLevelOnClick, Tarn::UI::TarnButtonListener)
