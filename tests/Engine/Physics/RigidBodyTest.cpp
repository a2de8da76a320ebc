/*
 * Checks how rigid bodies answer forces, gravity, constraints, explosions and moves made by code.
 * Tests set a body up, run a known number of steps and compare velocity or position with values
 * derived from the step length. A push or a MoveTo takes effect when the next step runs, so
 * results are read after Steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace Engine;
using PhysicsTests::PhysicsTest;

namespace {

class RigidBodyTest : public PhysicsTest {
protected:
    // Without gravity or angular drag, the pushes a test applies are what sets its motion.
    RigidBody& Floating(const std::string& name, Vec3 pos, float mass = 2) {
        auto& o = Box(name, pos);
        auto& b = Body(o);
        b.SetMass(mass);
        b.SetUseGravity(false);
        b.SetAngularDrag(0);
        return b;
    }
};

TEST_F(RigidBodyTest, ForceKindsChangeVelocityAsDefined) {
    const float step = Time::PhysicsStep();
    struct Case {
        ForceKind kind;
        float expected;  // velocity after one step for a push of 10 on a 2 kg body
    };
    // With a step of 0.02 s the expected speeds are 0.1, 5, 10 and 0.2. The first two kinds divide
    // by the mass; the last two ignore it.
    const Case cases[] = {
        {ForceKind::Force, 10 / 2.0f * step},
        {ForceKind::Impulse, 10 / 2.0f},
        {ForceKind::VelocityChange, 10},
        {ForceKind::Acceleration, 10 * step},
    };
    for (const Case& c : cases) {
        auto& b = Floating("Body", {0, 0, 0});
        b.AddForce({10, 0, 0}, c.kind);
        Steps(1);
        SCOPED_TRACE(int(c.kind));
        EXPECT_NEAR(b.velocity().x, c.expected, 1e-4);
        EXPECT_GT(b.transform().position().x, 0);
        // The next case creates its body at the same place, so this one has to be gone at once or
        // the two would overlap.
        DestroyNow(&b.sceneObject());
    }
}

TEST_F(RigidBodyTest, GravitySettingAndBodyFlag) {
    Physics::SetGravity({0, -20, 0});
    auto& falls = Box("Falls", {0, 10, 0});
    auto& a = Body(falls);
    auto& floats = Box("Floats", {5, 10, 0});
    auto& b = Body(floats);
    b.SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(a.velocity().y, -20 * Time::PhysicsStep(), 1e-4);
    EXPECT_LT(falls.transform().position().y, 10);
    // Nothing acts on this body, so its velocity and height must match exactly, not just nearly.
    EXPECT_EQ(b.velocity().y, 0);
    EXPECT_EQ(floats.transform().position().y, 10);
}

TEST_F(RigidBodyTest, ConstraintsFreezeTheChosenAxes) {
    struct Case {
        BodyLock lock;
        bool movesX, movesY, turns;
    };
    const Case cases[] = {
        {BodyLock::None, true, true, true},
        {BodyLock::PositionX | BodyLock::PositionZ, false, true, true},
        {BodyLock::PositionY | BodyLock::Rotation, true, false, false},
        {BodyLock::All, false, false, false},
    };
    for (const Case& c : cases) {
        auto& o = Box("Body", {0, 10, 0});
        auto& b = Body(o);
        b.SetConstraints(c.lock);
        // The push has no y part, so movesY depends on gravity alone. Over ten steps, or 0.2 s,
        // speed 3 covers about 0.6 in x, well above the 0.1 limit.
        b.AddForce({3, 0, 2}, ForceKind::VelocityChange);
        b.AddTorque({0, 5, 0}, ForceKind::VelocityChange);
        Steps(10);
        SCOPED_TRACE(int(c.lock));
        Vec3 p = o.transform().position();
        EXPECT_EQ(std::fabs(p.x) > 0.1f, c.movesX);
        EXPECT_EQ(p.y < 9.9f, c.movesY);
        EXPECT_EQ(Quat::Angle(o.transform().rotation(), Quat::Identity()) > 1, c.turns);
        if (Has(c.lock, BodyLock::PositionZ)) {
            // A locked axis has to stay exactly at 0; without the lock the push would carry it to
            // about 0.4.
            EXPECT_EQ(p.z, 0);
        }
        DestroyNow(&o);
    }
}

TEST_F(RigidBodyTest, ReleasingConstraintsOrTurningDynamicHandsTheBodyToTheSimulation) {
    // A projectile held by its constraints and flown by code.
    auto& shot = Sphere("Shot", {0, 5, 0}, 0.1f);
    auto& held = Body(shot);
    held.SetConstraints(BodyLock::All);
    for (int i = 0; i < 10; ++i) {
        // The constraints stop the simulation from moving the body, but not code that writes its
        // transform.
        shot.transform().Move({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(shot.transform().position().y, 5, 1e-5);
    EXPECT_NEAR(shot.transform().position().x, 1, 1e-4);
    held.SetConstraints(BodyLock::None);
    Steps(10);
    EXPECT_LT(shot.transform().position().y, 4.9f);

    // A kinematic body moved at 5 units/s keeps that velocity once dynamic.
    auto& cart = Box("Cart", {0, 20, 0});
    auto& kin = Body(cart, true);
    kin.SetUseGravity(false);
    for (int i = 0; i < 5; ++i) {
        cart.transform().Move({5 * Time::PhysicsStep(), 0, 0}, Space::World);
        Steps(1);
    }
    // The velocity is derived from the moves: 0.1 per step of 0.02 s is 5 units/s.
    EXPECT_NEAR(kin.velocity().x, 5, 1e-3);
    kin.SetKinematic(false);
    float x0 = cart.transform().position().x;
    Steps(10);
    // Ten more steps at that speed cover 1 unit without any further push.
    EXPECT_NEAR(cart.transform().position().x - x0, 5 * 10 * Time::PhysicsStep(), 0.02f);
}

TEST_F(RigidBodyTest, ExplosionPushesBodiesAwayWithFalloff) {
    // Mass 1 makes the velocity after one step equal to force times step: 100 * 0.75 * 0.02 = 1.5
    // here. The falloff uses the distance to the body's centre; its near face at 0.5 would give
    // 0.875 instead.
    RigidBody* near = &Floating("Near", {1, 0, 0}, 1);
    RigidBody* mid = &Floating("Mid", {0, 0, -2}, 1);
    RigidBody* far = &Floating("Far", {5, 0, 0}, 1);
    for (RigidBody* b : {near, mid, far}) b->AddExplosion(100, {0, 0, 0}, 4);
    Steps(1);
    Vec3 vn = near->velocity(), vm = mid->velocity(), vf = far->velocity();
    EXPECT_GT(vn.x, 0);
    EXPECT_NEAR(vn.y, 0, 1e-5);
    EXPECT_LT(vm.z, 0);
    // Linear falloff: 3/4 of the strength at 1, 1/2 at 2, none beyond the radius.
    EXPECT_NEAR(vn.Length(), 100 * 0.75f * Time::PhysicsStep(), 1e-3);
    EXPECT_NEAR(vm.Length(), 100 * 0.5f * Time::PhysicsStep(), 1e-3);
    EXPECT_EQ(vf.SqrLength(), 0);

    // The upward modifier lifts.
    RigidBody* lifted = &Floating("Lifted", {20, 0, 0}, 1);
    // Radius 0 turns the falloff off, so the full 100 arrives at distance 2. The upward modifier
    // of 2 tilts the direction without changing the length.
    lifted->AddExplosion(100, {18, 0, 0}, 0, 2, ForceKind::VelocityChange);
    Steps(1);
    EXPECT_GT(lifted->velocity().y, 0);
    EXPECT_GT(lifted->velocity().x, 0);
    EXPECT_NEAR(lifted->velocity().Length(), 100, 1e-3);
}

TEST_F(RigidBodyTest, KinematicMovesHappenAtTheNextStepAndPushDynamicBodies) {
    auto& pusher = Box("Pusher", {0, 0.5f, 0});
    auto& kin = Body(pusher, true);
    auto& crate = Box("Crate", {1.6f, 0.5f, 0});
    auto& dyn = Body(crate);
    dyn.SetUseGravity(false);
    kin.MoveTo({0.2f, 0.5f, 0});
    // MoveTo only records the target; the transform stays put until the step runs.
    EXPECT_EQ(pusher.transform().position().x, 0);
    Steps(1);
    EXPECT_NEAR(pusher.transform().position().x, 0.2f, 1e-5);
    // The pusher's front is at 0.7 and the crate's side at 1.1, so they meet after about 8 of
    // these moves. The other moves must push the crate along.
    for (int i = 0; i < 30; ++i) {
        kin.MoveTo(pusher.transform().position() + Vec3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 1.8f);
    kin.TurnTo(Quat::FromEuler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(Quat::Angle(pusher.transform().rotation(), Quat::FromEuler(0, 90, 0)), 0, 0.1f);
}

TEST_F(RigidBodyTest, TeleportingADynamicBodyByItsTransformMovesIt) {
    auto& o = Box("Body", {0, 0, 0});
    auto& b = Body(o);
    b.SetUseGravity(false);
    b.SetVelocity({1, 0, 0});
    Steps(5);
    o.transform().SetPosition({10, 0, 0});
    Steps(5);
    // The body goes on from the new place at its old speed: five steps of 0.02 s at 1 unit/s add
    // 0.1.
    EXPECT_NEAR(o.transform().position().x, 10 + 5 * Time::PhysicsStep(), 1e-3);
    EXPECT_NEAR(b.velocity().x, 1, 1e-4);
}

TEST_F(RigidBodyTest, BodyWithoutColliderStillFalls) {
    auto& o = Make("Lonely");
    o.transform().SetPosition({0, 3, 0});
    o.Add<RigidBody>();
    Steps(5);
    EXPECT_LT(o.transform().position().y, 3);
    // The body moves but has no shape, so the ray straight down finds nothing.
    EXPECT_FALSE(Physics::CastRay(Ray({0, 10, 0}, {0, -1, 0})));
}

TEST_F(RigidBodyTest, ChangingWorldScaleRebuildsTheShape) {
    auto& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    (void)ground;
    auto& ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    // Sphere has already built the shape with radius 0.5. Scale 2 makes it 1, so the ball rests at
    // y = 1; a shape left at the old size would let it sink to 0.5.
    ball.transform().SetLocalScale({2, 2, 2});
    Body(ball);
    Steps(150);
    EXPECT_NEAR(ball.transform().position().y, 1, 0.05f);
}

}  // namespace
