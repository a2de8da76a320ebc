#pragma once
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Support/TarnFixture.h"

namespace TarnTests {

// Objects that touch through the physics world: static or trigger volumes, and movers with a
// kinematic body (moved by writing their transform), stepped one physics step per Step().
class GameplayTest : public TarnStorageTest {
protected:
    ~GameplayTest() override { Engine::Time::SetScale(1); }

    // One frame of exactly one physics step.
    void Step(int n = 1) { Frames(n, double(Engine::Time::PhysicsStep())); }

    Engine::SceneObject& Volume(const std::string& name, Engine::Vec3 at, float radius, bool trigger = true) {
        Engine::SceneObject& o = Make(name);
        o.transform().SetPosition(at);
        auto* c = o.Add<Engine::Collider>();
        c->MakeSphere(radius);
        c->SetTrigger(trigger);
        return o;
    }
    Engine::SceneObject& Mover(const std::string& name, Engine::Vec3 at, float radius = 0.5f) {
        Engine::SceneObject& o = Volume(name, at, radius, false);
        o.Add<Engine::RigidBody>()->SetKinematic(true);
        return o;
    }
    Engine::SceneObject& PlayerAt(Engine::Vec3 at) {
        Engine::SceneObject& o = Mover("Player", at);
        o.Add<Tarn::Player>();
        return o;
    }
    // Moves into the volume for a step, then far out of it for a step: one entry.
    void Enter(Engine::SceneObject& mover, const Engine::SceneObject& volume) {
        mover.transform().SetPosition(volume.transform().position());
        Step();
        mover.transform().SetPosition(volume.transform().position() + Engine::Vec3{0, 100, 0});
        Step();
    }
};

}  // namespace TarnTests
