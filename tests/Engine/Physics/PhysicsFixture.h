/*
 * Gives the physics tests short ways to build colliders and bodies, advance the simulation and
 * record contacts. Box and Sphere make objects with a collider but no RigidBody; Body adds one,
 * dynamic unless asked otherwise. ContactLog turns callbacks into text that tests can compare with
 * expected lines.
 */
#pragma once
#include <string>
#include <vector>

#include "Engine/Physics/CharacterBody.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Support/EngineFixture.h"

namespace PhysicsTests {

// Physics runs one step per frame of 0.02 s, so Steps(n) is n physics steps.
class PhysicsTest : public TestSupport::EngineTest {
protected:
    void Steps(int n) { Frames(n, 0.02); }

    Engine::SceneObject& Box(const std::string& name, Engine::Vec3 pos, Engine::Vec3 size = {1, 1, 1}) {
        auto& o = Make(name);
        o.transform().SetPosition(pos);
        o.Add<Engine::Collider>()->MakeBox(size);
        return o;
    }
    Engine::SceneObject& Sphere(const std::string& name, Engine::Vec3 pos, float radius = 0.5f) {
        auto& o = Make(name);
        o.transform().SetPosition(pos);
        o.Add<Engine::Collider>()->MakeSphere(radius);
        return o;
    }
    static Engine::RigidBody& Body(Engine::SceneObject& o, bool kinematic = false) {
        auto* b = o.Add<Engine::RigidBody>();
        b->SetKinematic(kinematic);
        return *b;
    }
};

// Records every contact callback as "<receiver>:<kind>:<other>".
class ContactLog : public Engine::Component {
public:
    // Borrowed, and it must outlive the callbacks. While it is null no text is written, but begins
    // still fills up.
    std::vector<std::string>* lines = nullptr;
    // Copies, so tests can inspect points and velocities after the callback has returned. Ends and
    // triggers add nothing here.
    std::vector<Engine::Contact> begins;
    void Note(const char* kind, const Engine::Collider& other) {
        if (lines) lines->push_back(name() + ":" + kind + ":" + other.name());
    }
    void OnCollisionBegin(const Engine::Contact& c) override {
        begins.push_back(c);
        // In a Contact, collider is the other side and thisCollider the receiver's own, so a crate
        // landing on the ground logs "Crate:hit:Ground".
        Note("hit", *c.collider);
    }
    void OnCollisionEnd(const Engine::Contact& c) override { Note("unhit", *c.collider); }
    void OnTriggerBegin(Engine::Collider& other) override { Note("enter", other); }
    void OnTriggerEnd(Engine::Collider& other) override { Note("exit", other); }
};

}  // namespace PhysicsTests
