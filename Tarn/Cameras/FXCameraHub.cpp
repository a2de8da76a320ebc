/*
 * Routes an effect request to a camera through a list that OnEnabled rebuilds, so a camera created
 * later is found only after the next enable.
 */
#include "Tarn/Cameras/FXCameraHub.h"

#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Cameras/FXCamera.h"
#include "Tarn/Cameras/FXRenderTextureType.h"

namespace Tarn {

void FXCameraHub::OnEnabled() {
    _cameras.clear();
    for (FXCamera* camera : Finds<FXCamera>()) _cameras.emplace_back(camera);
}

void FXCameraHub::PlayFX(FXRenderTextureType* type) {
    for (const auto& p : _cameras) {
        if (FXCamera* camera = p.Get(); camera && camera->HasType(type)) {
            // The returned task is dropped, so an error inside the play does not reach this
            // caller.
            camera->PlayFX(type);
            return;
        }
    }
    throw Engine::Error("There is no camera which supports type: " + std::string(type ? type->name() : "null"));
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::FXCameraHub, Engine::Component)
