/*
 * Points the virtual camera on this object at the current player, as follow target, look-at target
 * or both. Camera and player are looked up on each call, so calling again after the player has
 * been replaced retargets the camera.
 */
#include "Tarn/Cameras/CameraPlayerAutoFollow.h"

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Cameras/detail/CameraLookup.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Gameplay/Player.h"

namespace Tarn::Cameras {

void CameraPlayerAutoFollow::Reflect(Engine::TypeBuilder<CameraPlayerAutoFollow>& t) {
    t.Field("_follow", &CameraPlayerAutoFollow::_follow, "make the player the camera's follow target")
        .Field("_lookAt", &CameraPlayerAutoFollow::_lookAt, "make the player the camera's look-at target")
        .Method("UpdateCameraTarget", &CameraPlayerAutoFollow::UpdateCameraTarget);
}

void CameraPlayerAutoFollow::UpdateCameraTarget() {
    Engine::VirtualCamera* vcam = detail::RequireVirtualCamera(*this, "CameraPlayerAutoFollow", &_reportedMissing);
    if (!vcam) return;
    Tarn::Player* player = Tarn::Utilities::CommonGameplayFacade::_player();
    // Without a player the camera keeps its present targets.
    if (!player) return;
    // A switched-off flag leaves that target untouched rather than clearing it.
    if (_follow) vcam->SetFollow(&player->transform());
    if (_lookAt) vcam->SetLookAt(&player->transform());
}

}  // namespace Tarn::Cameras

ENGINE_REGISTER(Tarn::Cameras::CameraPlayerAutoFollow, Engine::Component)
