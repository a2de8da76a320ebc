/*
 * Points the inherited hook at the player once the scene is running.
 */
#include "Tarn/Gameplay/PlayerHook.h"

#include "Engine/Core/Register.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Gameplay/Player.h"

namespace Tarn {

void PlayerHook::OnFirstFrame() {
    // Must come first, or the authored target would replace the player.
    TransformHook::OnFirstFrame();
    if (Tarn::Player* player = Tarn::Utilities::CommonGameplayFacade::_player()) Target(&player->transform());
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PlayerHook, Tarn::Common::TransformHook)
