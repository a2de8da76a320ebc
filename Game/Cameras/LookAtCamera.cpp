#include "Game/Cameras/LookAtCamera.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"

namespace {
// After the camera system has placed the cameras (FrameHook::Render, -1000) and before drawing.
constexpr int kTurnOrder = -500;

// The application's enabled LookAtCamera components, turned once more before drawing.
class LookAtCameraPass : public Engine::EngineModule {
public:
    LookAtCameraPass() {
        _hook = Engine::Application::Current().AddHook(Engine::FrameHook::Render, [this] { TurnAll(); }, kTurnOrder);
    }
    ~LookAtCameraPass() override {
        if (Engine::Application::Exists()) Engine::Application::Current().RemoveHook(_hook);
    }
    static LookAtCameraPass& Get() { return Engine::Application::Current().Module<LookAtCameraPass>(); }

    void Add(LookAtCamera* c) { _live.push_back(c); }
    void Remove(LookAtCamera* c) {
        auto it = std::find(_live.begin(), _live.end(), c);
        if (it == _live.end()) return;
        *it = _live.back();
        _live.pop_back();
    }

private:
    void TurnAll() {
        for (LookAtCamera* c : _live) c->Turn();
    }
    std::vector<LookAtCamera*> _live;
    int _hook = 0;
};
}  // namespace

void LookAtCamera::Reflect(Engine::TypeBuilder<LookAtCamera>&) {}

void LookAtCamera::Turn() {
    if (Engine::Camera* cam = Engine::Camera::Main()) transform().Face(cam->transform().position());
}

void LookAtCamera::OnFrame() { Turn(); }

void LookAtCamera::OnEnabled() { LookAtCameraPass::Get().Add(this); }

void LookAtCamera::OnDisabled() {
    // While the application tears down, its frames are over: nothing turns any more.
    if (Engine::Application::Exists() && !Engine::Application::Current().IsShuttingDown())
        LookAtCameraPass::Get().Remove(this);
}

ENGINE_REGISTER(LookAtCamera, Engine::Component)
