/*
 * Turns clicks, or pointer releases when _isButton is off, into a single LoadScene call. Once that
 * call is made _was stays set, so later requests return early.
 */
#include "Tarn/UI/FinishScreenSceneLoader.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Tarn/UI/ClaimRewardOnClick.h"
#include "Tarn/Utilities/TarnInput.h"

namespace Tarn {

void FinishScreenSceneLoader::Reflect(Engine::TypeBuilder<FinishScreenSceneLoader>& t) {
    t.Field("_isButton", &FinishScreenSceneLoader::_isButton, "leave only on a click of the button; off: a release of the pointer anywhere counts too");
}

void FinishScreenSceneLoader::OnFrame() {
    if (!_isButton && Tarn::Utilities::TarnInput::IsMouseReleased()) OnClick();
}

void FinishScreenSceneLoader::OnClick() {
    if (_was) return;
    _was = true;
    const ClaimRewardOnClick* claim = Engine::Scene::FindFirst<ClaimRewardOnClick>();
    if (claim && claim->IsClaimed() && !_isClaimClickMissed) {
        // Reopening the latch lets the next request through, while _isClaimClickMissed stays set
        // so that no second request is dropped this way.
        _was = false;
        _isClaimClickMissed = true;
        return;
    }
    LoadScene();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FinishScreenSceneLoader, Tarn::UI::TarnButtonListener)
