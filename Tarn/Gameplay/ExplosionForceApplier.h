#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// On enable, pushes the rigid bodies of its object and its active children away from `_origin`
// (its own transform when empty) with the engine's explosion force: each body draws its own
// strength in [_force.x, _force.y] and radius in [_radius.x, _radius.y]. With `_showGizmoo` it
// draws a red sphere of the mean radius at the origin into the engine's debug shapes each frame.
// Bodies whose own enable comes later in the same activation (children of a tree being switched
// on or loaded) are pushed in the next physics step, before the simulation moves.
class ExplosionForceApplier : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<ExplosionForceApplier>& t);

    Engine::Vec2 _force;
    Engine::Vec2 _radius;
    float _upwardsModifier = 0;
    Engine::Ptr<Engine::Transform> _origin;
    bool _showGizmoo = true;

    void OnEnabled() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

private:
    void Push(Engine::RigidBody& body, Engine::Vec3 centre);

    std::vector<Engine::Ptr<Engine::RigidBody>> _pending;
};

}  // namespace Tarn
