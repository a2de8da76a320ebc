#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class RigidBody;
class TrailEffect;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Leaves a trail behind a spinning blade only while it spins fast enough about its z axis.
class BladeTrail : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BladeTrail>& t);

    Engine::Ptr<Engine::RigidBody> _knifeBody;
    float _showTrailRotationVelocity = 5;

private:
    Engine::Ptr<Engine::TrailEffect> _trailRenderer;

public:
    void OnFirstFrame() override;
    void OnFrame() override;
};
