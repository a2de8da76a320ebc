/*
 * Drives the follow hooks through real frames and checks where the follower ends up. Each test
 * builds its objects in code and sets the hook's fields before the first frame; that frame lets
 * the hook settle on a target and an offset, and then the target is moved or destroyed and more
 * frames run. The rounds of a test share one application, so each round destroys its objects
 * before the next begins. Frame order matters throughout: a target moved too early would change
 * the offset itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Gameplay/PlayerHook.h"
#include "Tarn/Gameplay/TransformHook.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Common::TransformHook;
using Tarn::Common::UpdateType;

namespace TransformHookFixture {

// Moves its object by `step` in every frame's update.
class Walker : public Component {
public:
    Vec3 step{1, 0, 0};
    // Writes the world position, so the object moves by `step` per frame whatever the frame's
    // length, and a follower's lag can be read in whole steps.
    void OnFrame() override { transform().SetPosition(transform().position() + step); }
};

}  // namespace TransformHookFixture

ENGINE_REGISTER(TransformHookFixture::Walker, Engine::Component)

namespace {

using TransformHookFixture::Walker;

// NaN and both infinities fail. This is for values such as a velocity, which have no expected
// number to compare with.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class TransformHookTest : public TarnTests::TarnTest {
protected:
    // One test sets the scale to 0; restoring it here also covers a test that ends before its own
    // reset.
    ~TransformHookTest() override { Time::SetScale(1); }

    SceneObject& At(const std::string& name, Vec3 p) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(p);
        return o;
    }
    // A follower of `target`, set up before its first frame.
    TransformHook& Hook(SceneObject& follower, SceneObject* target) {
        // The hook is returned before any frame has run, so fields that a test sets through the
        // reference are in place when the hook first runs.
        auto* hook = follower.Add<TransformHook>();
        if (target) hook->target = &target->transform();
        return *hook;
    }
};

TEST_F(TransformHookTest, ItFollowsOnTheChosenAxesWithOrWithoutItsOffset) {
    struct Case {
        const char* name;
        Vec3 axes;
        bool swift;
        bool hookRotation;
        Vec3 expected;  // the follower, after the target moved from (10, 0, 0) to (20, 5, -5)
    };
    // The follower starts at (0, 1, 2): an offset of (-10, 1, 2).
    const Case cases[] = {
        {"every axis, offset kept", {1, 1, 1}, true, false, {10, 6, -3}},
        {"the height kept", {1, 0, 1}, true, false, {10, 1, -3}},
        {"near 1 follows, far from 1 keeps", {0.995f, 1.02f, -1}, true, false, {10, 1, 2}},
        {"the centre followed", {1, 1, 1}, false, false, {20, 5, -5}},
        {"the centre, the height kept", {1, 0, 1}, false, true, {20, 1, -5}},
    };
    // The target ends at (20, 5, -5). With the offset (-10, 1, 2) every followed axis adds up to
    // (10, 6, -3); an axis that is not followed keeps the follower's own start value. In the third
    // case 0.995 still counts as 1, so x becomes 20 - 10 = 10, while 1.02 and -1 do not, so y and
    // z stay 1 and 2. Without the offset the target's position itself is the goal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target's world rotation is not its local one.
        SceneObject& pivot = At("Pivot", {0, 0, 0});
        // The yaws add up to 45 + 90 = 135 degrees in the world, so a hook that copied the local
        // rotation would be 45 degrees off and fail.
        pivot.transform().SetEulerAngles({0, 45, 0});
        SceneObject& target = Make("Target", &pivot.transform());
        target.transform().SetPosition({10, 0, 0});
        target.transform().SetLocalEulerAngles({0, 90, 0});
        SceneObject& follower = At("Follower", {0, 1, 2});
        TransformHook& hook = Hook(follower, &target);
        hook._followAxes = c.axes;
        hook.useInitialSwift = c.swift;
        hook.hookRotation = c.hookRotation;
        // The offset is taken here, with the target still at (10, 0, 0): (0, 1, 2) - (10, 0, 0) =
        // (-10, 1, 2). Moving the target before this frame would give another offset.
        Frames(1);
        target.transform().SetPosition({20, 5, -5});
        Frames(1);
        EXPECT_LT(Vec3::Distance(follower.transform().position(), c.expected), 1e-4f)
            << follower.transform().position().x << " " << follower.transform().position().y << " "
            << follower.transform().position().z;
        const Quat expectedRotation = c.hookRotation ? target.transform().rotation() : Quat::Identity();
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot of
        // 1 - 1e-5 allows about half a degree.
        EXPECT_GT(std::fabs(Quat::Dot(follower.transform().rotation(), expectedRotation)), 1 - 1e-5f);
        EXPECT_TRUE(hook.HasTarget());
        // The target is a child of the pivot and goes with it.
        DestroyNow(&pivot);
        DestroyNow(&follower);
    }
}

TEST_F(TransformHookTest, SettingATargetDetachesKeepingTheWorldPlacement) {
    for (bool detach : {true, false}) {
        SCOPED_TRACE(detach ? "detached" : "kept under its parent");
        SceneObject& parent = At("Parent", {1, 2, 3});
        parent.transform().SetEulerAngles({0, 45, 10});
        parent.transform().SetLocalScale({2, 2, 2});
        SceneObject& follower = Make("Follower", &parent.transform());
        follower.transform().SetLocalPosition({1, 0, 0});
        follower.transform().SetLocalEulerAngles({0, 20, 0});
        // The parent is turned, moved and scaled by 2, so world and local values differ in every
        // part; a detach that kept the local values would show as a jump.
        const Vec3 position = follower.transform().position();
        const Quat rotation = follower.transform().rotation();
        SceneObject& target = At("Target", {-4, 0, 0});
        // With no authored target the first frame has nothing to follow, which leaves the
        // detaching to the later Target() call.
        TransformHook& hook = Hook(follower, nullptr);
        hook.deattachParentOnStart = detach;
        Frames(1);  // the first frame: no authored target, nothing to do

        hook.Target(nullptr);  // an empty write does nothing
        EXPECT_FALSE(hook.HasTarget());
        EXPECT_EQ(follower.transform().parent(), &parent.transform());
        hook.Target(&target.transform());
        EXPECT_EQ(follower.transform().parent(), detach ? nullptr : &parent.transform());
        EXPECT_LT(Vec3::Distance(follower.transform().position(), position), 1e-5f);
        EXPECT_GT(std::fabs(Quat::Dot(follower.transform().rotation(), rotation)), 1 - 1e-6f);
        // The local scale is 1 under a parent of 2. Once detached, the follower has to carry the 2
        // itself.
        EXPECT_LT(Vec3::Distance(follower.transform().lossyScale(), {2, 2, 2}), 1e-5f);
        // The offset is measured in world space when Target() is called; no frame has run since.
        EXPECT_LT(Vec3::Distance(hook._initialSwift, position - Vec3{-4, 0, 0}), 1e-5f);

        // A parent that moves on carries only a follower still under it; the follow holds the offset.
        parent.transform().SetPosition({50, 0, 0});
        Frames(1);
        EXPECT_LT(Vec3::Distance(follower.transform().position(), position), 1e-4f);
        DestroyNow(&parent);
        // A follower that stayed a child was destroyed with its parent, so only the detached one
        // is left to destroy.
        if (detach) DestroyNow(&follower);
        DestroyNow(&target);
    }
}

TEST_F(TransformHookTest, TheSmoothingFollowsAtOnceOrLikeACriticallyDampedSpring) {
    struct Case {
        float smoothness;
        float coveredAfter300ms;  // share of a step change of 10 units
        float tolerance;
    };
    // The share for 0.3 is that of a critically damped spring with rate 2 / 0.3 per second: after
    // 0.3 s the exponent is 2, and 1 - (1 + 2) * e^-2 = 0.594. The tolerance leaves room for
    // moving in 18 discrete steps.
    const Case cases[] = {{-1, 1, 1e-6f}, {0, 1, 1e-3f}, {0.3f, 0.594f, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothness);
        SceneObject& target = At("Target", {0, 0, 0});
        SceneObject& follower = At("Follower", {0, 0, 0});
        TransformHook& hook = Hook(follower, &target);
        hook.useInitialSwift = false;
        hook.followSmoothness = c.smoothness;
        Frames(1);
        target.transform().SetPosition({10, 0, 0});
        Frames(18);  // 0.3 s
        EXPECT_NEAR(follower.transform().position().x / 10, c.coveredAfter300ms, c.tolerance);
        if (c.smoothness <= 0) {
            // At once means from the first frame on, also for short and standing frames.
            target.transform().SetPosition({-5, 3, 1});
            Frames(1);
            EXPECT_LT(Vec3::Distance(follower.transform().position(), {-5, 3, 1}), 1e-3f);
            // A scale of 0 gives frames without game time, and the 1e-6 s frame after them is
            // nearly as short. Dividing a distance by such a time could produce NaN or a huge
            // velocity, which would then spoil later frames, so the stored velocity is checked as
            // well as the position.
            Time::SetScale(0);
            Frames(5);
            Time::SetScale(1);
            Frames(1, 1e-6);
            EXPECT_TRUE(Finite(follower.transform().position()));
            EXPECT_TRUE(Finite(hook._followVelocity));
            EXPECT_LT(Vec3::Distance(follower.transform().position(), {-5, 3, 1}), 1e-3f);
        }
        DestroyNow(&target);
        DestroyNow(&follower);
    }
}

TEST_F(TransformHookTest, EachUpdateTypeFollowsAtItsMoment) {
    // Per physics step: three steps in one frame are three smoothed moves of the fixed step.
    {
        SceneObject& target = At("Target", {10, 0, 0});
        SceneObject& follower = At("Follower", {0, 0, 0});
        TransformHook& hook = Hook(follower, &target);
        hook.useInitialSwift = false;
        hook.followSmoothness = 0.3f;
        hook._updateType = UpdateType::PerPhysicsStep;
        // At 1 ms the frame is too short for a physics step, so the hook starts but must not move
        // the follower yet.
        Frames(1, 0.001);  // the first frame, no physics step
        EXPECT_EQ(follower.transform().position(), Vec3::Zero());
        const float step = Time::PhysicsStep();
        const uint64_t steps = Time::PhysicsStepIndex();
        // The product is formed in double, to keep rounding from losing the third step. The
        // assertion below makes sure that three steps really ran before their result is compared.
        Frames(1, 3 * double(step));
        ASSERT_EQ(Time::PhysicsStepIndex() - steps, 3u);
        Vec3 expected, velocity;
        // The same damping is replayed by hand with the velocity carried from step to step. A
        // single move over three steps' time, or a velocity reset in between, would not be what
        // the hook is expected to do.
        for (int i = 0; i < 3; ++i) expected = Math::DampTowards(expected, {10, 0, 0}, velocity, 0.3f, Math::Infinity, step);
        EXPECT_LT(Vec3::Distance(follower.transform().position(), expected), 1e-5f);
        DestroyNow(&target);
        DestroyNow(&follower);
    }
    // After the frame: a target moved in this frame's update is met; in the update itself, the
    // follower that runs first is a frame behind.
    for (UpdateType type : {UpdateType::AfterFrame, UpdateType::PerFrame}) {
        SCOPED_TRACE(int(type));
        // Creation order decides who updates first, so the follower has to be made before the
        // target here.
        SceneObject& follower = At("Follower", {0, 0, 0});
        SceneObject& target = At("Target", {0, 0, 0});
        TransformHook& hook = Hook(follower, &target);
        hook._updateType = type;
        target.Add<Walker>();  // after the follower in the update
        Frames(4);
        // The walker moves 1 unit per frame, so a follower that reads the target before that move
        // trails by exactly 1.
        const float behind = type == UpdateType::AfterFrame ? 0 : 1;
        EXPECT_FLOAT_EQ(follower.transform().position().x, target.transform().position().x - behind);
        DestroyNow(&target);
        DestroyNow(&follower);
    }
}

TEST_F(TransformHookTest, AGoneTargetRemovesTheFollowerOnlyWhenAskedAndOnlyIfItHadOne) {
    struct Case {
        const char* name;
        bool hadTarget;
        bool destroyOnParentNull;
        bool disabled;
        bool removed;
    };
    const Case cases[] = {
        {"asked", true, true, false, true},
        {"not asked", true, false, false, false},
        {"never had a target", false, true, false, false},
        {"disabled: no follow", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& target = At("Target", {3, 0, 0});
        SceneObject& follower = At("Follower", {0, 0, 0});
        TransformHook& hook = Hook(follower, c.hadTarget ? &target : nullptr);
        hook.destroyOnParentNull = c.destroyOnParentNull;
        Frames(1);
        EXPECT_EQ(hook.HasTarget(), c.hadTarget);
        if (c.disabled) hook.SetEnabled(false);
        DestroyNow(&target);
        EXPECT_FALSE(hook.HasTarget());
        // After a removal `follower` and `hook` refer to a dead object. This pointer turns null
        // instead, so both are used below only while it is set.
        Ptr<SceneObject> alive(&follower);
        Frames(1);
        EXPECT_EQ(!alive, c.removed);
        if (alive) {
            EXPECT_EQ(follower.transform().position(), Vec3::Zero());
            if (c.disabled) {
                // Being disabled only postpones the removal: the gone target is noticed by the
                // first follow after the enable.
                hook.SetEnabled(true);  // the next follow comes after the enable
                Frames(1);
                EXPECT_FALSE(alive);
            }
            // Asked again, because the enabled hook may just have removed the follower.
            if (alive) DestroyNow(alive.Get());
        }
    }
    // The log is not cleared between the cases, so this covers all of them.
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(TransformHookTest, APlayerHookFollowsThePlayerElseItsAuthoredTarget) {
    for (bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "with a player" : "without");
        SceneObject* player = nullptr;
        if (withPlayer) {
            player = &At("Player", {5, 0, 0});
            player->Add<Tarn::Player>();
        }
        SceneObject& marker = At("Marker", {-5, 0, 0});
        SceneObject& camera = At("Camera", {0, 4, -6});
        auto* hook = camera.Add<Tarn::PlayerHook>();
        // The authored target is set in both rounds; with a player in the scene the hook must
        // replace it in its first frame.
        hook->target = &marker.transform();
        Frames(1);
        EXPECT_EQ(hook->Target(), withPlayer ? &player->transform() : &marker.transform());
        if (player) player->transform().SetPosition({5, 0, 10});
        // Player and marker both move 10 along z, so both rounds expect (0, 4, -6 + 10). An offset
        // taken to the marker but applied to the player would give (5, 4, -6) + (5, 0, 10) = (10,
        // 4, 4) and fail.
        marker.transform().SetPosition({-5, 0, 10});
        Frames(1);
        // The offset is the one to the final target: (-5, 4, -6) to the player, (5, 4, -6) to the marker.
        EXPECT_LT(Vec3::Distance(camera.transform().position(), {0, 4, 4}), 1e-5f);
        if (player) DestroyNow(player);
        DestroyNow(&marker);
        DestroyNow(&camera);
    }
}

}  // namespace
