/*
 * Runs the virtual cameras once per frame from a render hook. Enabled cameras and directors add
 * themselves to its lists; Update first advances the cameras and then steps the directors, which
 * call back into Highest to find the winner.
 */
#include "Engine/Cameras/CameraSystem.h"

#include "Engine/Cameras/CameraDirector.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Time.h"

namespace Engine {

CameraSystem::CameraSystem() {
    // After late frames, tweens, navigation and animation have moved the targets.
    _hook = Application::Current().AddHook(FrameHook::Render, [this] { Update(); }, -1000);
}

CameraSystem::~CameraSystem() {
    // The hook captures this object, so it must not outlive it.
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

CameraSystem& CameraSystem::Get() { return Application::Current().Module<CameraSystem>(); }

CameraSystem* CameraSystem::Find() {
    return Application::Exists() ? Application::Current().FindModule<CameraSystem>() : nullptr;
}

VirtualCamera* CameraSystem::Highest() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : _cameras) {
        if (!v->IsLive()) continue;
        // Of two live cameras with priority 10 and activation orders 3 and 5, the second wins.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraSystem::Update() {
    float dt = Time::Delta();
    // Cameras that aren't shown advance too, and before the directors read any state, so all
    // directors see the same noise time within a frame.
    for (VirtualCamera* v : _cameras) v->Advance(dt);
    for (size_t i = 0; i < _directors.size(); ++i) _directors[i]->Step();
}

}  // namespace Engine
