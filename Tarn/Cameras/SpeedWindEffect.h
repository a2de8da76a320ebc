#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
class ParticleEffect;
}

namespace Tarn {

// A wind effect of the running level: removes its object once the level is won or lost.
class SpeedWindEffect : public Core::GameStateMachineUser {
public:
    void OnFirstFrame() override;

    Engine::Ptr<Engine::ParticleEffect> _particleSystem;

protected:
    void OnGameFinish() override;
};

}  // namespace Tarn
