#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Cameras/CameraShaker.h"

namespace Tarn::Core {
class GameStateMachine;
}

namespace Tarn::Cameras {

// Shakes the camera with one profile when the level is won and another when it is lost. Every
// enable subscribes again and nothing unsubscribes, so each enable adds one shake per push; the
// subscriptions hold this component's handle and are skipped once it is destroyed.
class GameplayCameraShaker : public CameraShaker {
public:
    static void Reflect(Engine::TypeBuilder<GameplayCameraShaker>& t);

    Engine::Ptr<ShakeProfile> _winShake;
    Engine::Ptr<ShakeProfile> _loseShake;
    Engine::Ptr<Tarn::Core::GameStateMachine> _gsm;

    void OnEnabled() override;
};

}  // namespace Tarn::Cameras
