#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// Pulls its object towards the player once started (a trigger contact with the player, or
// StartMagnetize, callable by name from authored events). Each frame the step grows by
// `magnetForceIncrease`: with the defaults 0.101 units in the first frame, then 1.01 times the
// step before. The step is per frame, not per second. It never passes the player: a step longer
// than the remaining distance is shortened to it, and the factor stops at the largest finite
// float. Without a Player on the first frame (one error names the object), or once the player is
// gone, it does nothing.
class MagnetizeToPlayer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<MagnetizeToPlayer>& t);

    float magnetStartForce = 0.1f;
    float magnetForceIncrease = 1.01f;

    void StartMagnetize();

    // The last step.
    Engine::Vec3 MagnetForce() const { return _magnetForce; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerBegin(Engine::Collider& other) override;

private:
    Engine::Ptr<Engine::Transform> _player;
    Engine::Vec3 _magnetForce;
    float _magnetForceFactor = 0;
};

}  // namespace Tarn::Gameplay
