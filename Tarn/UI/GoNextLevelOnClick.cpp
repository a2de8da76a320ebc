/*
 * Carries out the leave request admitted by the base class by reloading the current scene through
 * the facade's scene loader.
 */
#include "Tarn/UI/GoNextLevelOnClick.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/SceneLoader.h"

namespace Tarn::UI {

void GoNextLevelOnClick::LoadScene() {
    Tarn::Core::SceneLoader* loader = Tarn::Utilities::CommonGameplayFacade::_sceneLoader();
    // The base has already set its flag, so a later click does not try again.
    if (!loader) throw Engine::NullHandleError("GoNextLevelOnClick found no SceneLoader");
    loader->ReloadCurrentScene();
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::GoNextLevelOnClick, Tarn::FinishScreenSceneLoader)
