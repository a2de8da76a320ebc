// The chase state: rigid bodies by velocity, character controllers by simple moves, facing,
// targets that vanish and the "Face to yourself!" failure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AI/Agents/MoveTowardsTargetState.h"
#include "AI/Support/AgentFixture.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/CharacterBody.h"
#include "Engine/Physics/RigidBody.h"

using namespace AITests;
using Tarn::AI::Hunter::MoveTowardsTargetState;

namespace {

// Each test builds its chaser with Chaser, then drives the state by hand through OnEnter, Tick and
// OnExit, without an agent or a state machine.
class MoveTowardsTargetStateTest : public AgentTest {
protected:
    // A body at the origin moved by a rigid body without gravity, or by a character controller.
    std::unique_ptr<MoveTowardsTargetState> Chaser(bool controller, int direction, MoveTowardsTargetState::TargetSupplier supplier) {
        // The body stands one unit above the ground plane, so the targets at y = 1 are level with
        // it.
        Engine::SceneObject& o = At("Chaser", {0, 1, 0});
        body = &o.transform();
        if (controller) {
            cc = o.Add<Engine::CharacterBody>();
            // Both parts of the speed are 2, so the run speed is 2 whichever way it is drawn from
            // the pair, and the checks can use exact numbers.
            return std::make_unique<MoveTowardsTargetState>(*body, cc, std::move(supplier), Engine::Vec2{2, 2}, direction, "Chase");
        }
        rb = o.Add<Engine::RigidBody>();
        rb->SetUseGravity(false);
        return std::make_unique<MoveTowardsTargetState>(*body, rb, std::move(supplier), Engine::Vec2{2, 2}, direction);
    }
    static MoveTowardsTargetState::TargetSupplier Fixed(Engine::Transform* t) {
        // The pointer is captured by value and returned unchecked, so this suits only targets that
        // outlive the state's last tick.
        return [t] { return t; };
    }

    // Filled in by Chaser. Of the two pointers below only the one for the chosen kind is set; the
    // other keeps what an earlier call left, so a test may read only the kind it asked for.
    Engine::Transform* body = nullptr;
    Engine::CharacterBody* cc = nullptr;
    Engine::RigidBody* rb = nullptr;
};

TEST_F(MoveTowardsTargetStateTest, RunsTowardOrAwayByVelocityOrSimpleMovesAndFacesHorizontally) {
    for (const bool controller : {false, true}) {
        for (const int direction : {+1, -1}) {
            Fresh();
            Engine::Transform& target = At("Target", {10, 4, 0}).transform();
            auto state = Chaser(controller, direction, Fixed(&target));
            state->OnEnter();
            EXPECT_EQ(state->Target(), &target);
            EXPECT_FLOAT_EQ(state->RunSpeed(), 2);
            // Horizontally: the controller also falls.
            const float start = std::abs(target.position().x - body->position().x);
            // Thirty frames of 1/60 s at speed 2 cover about one unit, twice the margin of 0.5
            // checked below. The tick comes first, so that the frame after it already moves the
            // body with the new velocity.
            for (int i = 0; i < 30; ++i) {
                state->Tick();
                Frames(1);
            }
            const auto what = ::testing::Message() << (controller ? "controller" : "rigid body") << ", direction " << direction;
            const float now = std::abs(target.position().x - body->position().x);
            if (direction > 0)
                EXPECT_LT(now, start - 0.5f) << what;
            else
                EXPECT_GT(now, start + 0.5f) << what;
            // The target is three units higher than the body, so a level forward vector shows that
            // height is left out of the facing.
            EXPECT_NEAR(body->forward().y, 0, 1e-5) << what;
            // The body faces the way it runs: with direction -1 it turns its back to the target.
            EXPECT_NEAR(body->forward().x, float(direction), 1e-4) << what;
            const Engine::Vec3 v = state->Velocity();
            EXPECT_NEAR(v.x, 2.0f * float(direction), 0.05f) << what;
            if (controller) {
                EXPECT_NEAR(cc->velocity().x, 2.0f * float(direction), 0.05f) << what;
            } else {
                EXPECT_NEAR(rb->velocity().x, 2.0f * float(direction), 1e-4) << what;
                state->OnExit();
                EXPECT_EQ(rb->velocity(), Engine::Vec3{}) << what << ": exit stops the body";
            }
        }
    }
}

TEST_F(MoveTowardsTargetStateTest, FacingYourselfFails) {
    struct Case {
        const char* what;
        bool self;
        Engine::Vec3 offset;
        bool fails;
    };
    const Case cases[] = {
        {"the body itself", true, {}, true},
        {"closer than 0.01", false, {0.005f, 0, 0}, true},
        {"just beyond 0.01", false, {0.02f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Engine::Transform* target = nullptr;
        // The supplier captures the variable by reference because the target may be the body
        // itself, which exists only once Chaser has returned. The target is therefore set
        // afterwards, but before OnEnter asks for it.
        auto state = Chaser(false, 1, [&target] { return target; });
        target = c.self ? body : &At("Target", body->position() + c.offset).transform();
        state->OnEnter();
        if (c.fails) {
            try {
                state->Tick();
                ADD_FAILURE() << c.what << ": no error";
            } catch (const Engine::Error& e) {
                EXPECT_STREQ(e.what(), "Face to yourself!") << c.what;
            }
            // The error is thrown before a velocity is set, so the body must still be at rest.
            EXPECT_EQ(rb->velocity(), Engine::Vec3{}) << c.what << ": the tick stops before moving";
        } else {
            EXPECT_NO_THROW(state->Tick()) << c.what;
        }
    }
}

TEST_F(MoveTowardsTargetStateTest, ATargetStraightAboveKeepsTheFacing) {
    Engine::Transform& target = At("Target", {0, 6, 0}).transform();
    auto state = Chaser(false, 1, Fixed(&target));
    // Straight above, the horizontal offset is zero and gives no direction. Normalising it could
    // yield NaN, so the state must keep this facing and run along it, which makes the velocity -2
    // in z.
    body->SetForward({0, 0, -1});
    state->OnEnter();
    state->Tick();
    const Engine::Vec3 f = body->forward();
    EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.z));
    EXPECT_NEAR(f.z, -1, 1e-5);
    EXPECT_NEAR(rb->velocity().z, -2, 1e-4);
}

TEST_F(MoveTowardsTargetStateTest, ADestroyedTargetIsReplacedOnTheNextTick) {
    std::vector<Engine::Transform*> candidates{&At("First", {5, 1, 0}).transform(), &At("Second", {-5, 1, 0}).transform()};
    // The list is captured by reference, so changes made during the test reach the supplier. It
    // returns the first entry that is neither null nor about to be destroyed.
    auto state = Chaser(false, 1, [&candidates] {
        for (Engine::Transform* t : candidates)
            if (t && !t->sceneObject().IsDestroyPending()) return t;
        return static_cast<Engine::Transform*>(nullptr);
    });
    state->OnEnter();
    state->Tick();
    EXPECT_EQ(state->Target(), candidates[0]);
    Engine::DestroyNow(&candidates[0]->sceneObject());
    // The object is gone at once, so its entry is cleared before the next tick; otherwise the
    // supplier would read through a dangling pointer.
    candidates[0] = nullptr;
    state->Tick();
    EXPECT_EQ(state->Target(), candidates[1]);
    // The second target lies at x = -5, so the velocity turns to -2 within the same tick that
    // picks it.
    EXPECT_NEAR(rb->velocity().x, -2, 1e-4);

    // With no target left the tick stops; the body keeps its last velocity.
    Engine::DestroyNow(&candidates[1]->sceneObject());
    candidates[1] = nullptr;
    EXPECT_NO_THROW(state->Tick());
    EXPECT_EQ(state->Target(), nullptr);
    EXPECT_NEAR(rb->velocity().x, -2, 1e-4);
}

TEST_F(MoveTowardsTargetStateTest, AnEmptySupplierNamesNoTarget) {
    // The supplier is default-constructed and has nothing to call, so the state has to check it
    // before asking for a target.
    auto state = Chaser(true, 1, {});
    EXPECT_NO_THROW(state->OnEnter());
    EXPECT_NO_THROW(state->Tick());
    EXPECT_EQ(state->Target(), nullptr);
    EXPECT_EQ(state->Velocity(), Engine::Vec3{});
}

}  // namespace
