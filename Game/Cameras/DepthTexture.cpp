/*
 * Requests the depth texture once, on the first frame, from the camera beside it; without a camera
 * it does nothing.
 */
#include "Game/Cameras/DepthTexture.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"

void DepthTexture::Reflect(Engine::TypeBuilder<DepthTexture>&) {}

void DepthTexture::OnFirstFrame() {
    cam = Get<Engine::Camera>();
    if (Engine::Camera* c = cam.Get()) c->SetDepthTextureMode(Engine::DepthTextureMode::Depth);
}

ENGINE_REGISTER(DepthTexture, Engine::Component)
