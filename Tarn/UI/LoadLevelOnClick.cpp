/*
 * Turns a click into a request to the scene loader for the authored level number.
 */
#include "Tarn/UI/LoadLevelOnClick.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/SceneLoader.h"

namespace Tarn::UI {

void LoadLevelOnClick::Reflect(Engine::TypeBuilder<LoadLevelOnClick>& t) {
    t.Field("levelNumber", &LoadLevelOnClick::levelNumber, "level loaded on click: the scene whose name ends in \"_\" and this number, else the build entry at this index");
}

void LoadLevelOnClick::OnClick() {
    auto* loader = Tarn::Utilities::LazySugar::FindLazy<Tarn::Core::SceneLoader>();
    // A missing loader raises an error naming this component instead of dereferencing null; the
    // loader is looked up on each click, not kept.
    if (!loader) throw Engine::NullHandleError("LoadLevelOnClick found no SceneLoader");
    loader->LoadLevel(levelNumber);
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::LoadLevelOnClick, Tarn::UI::TarnButtonListener)
