/*
 * Checks the small behaviours that turn, move, hold, fade or remove the object they sit on, by
 * running a fixed number of frames and comparing the result with a hand-computed value. Most
 * objects are made inactive, given their fields and then activated, because the behaviours read
 * those fields when their creation runs. Objects that may be removed are watched through engine
 * handles, which turn false once the object is gone. Bad setups are judged by the log: one error
 * that names the object, and no other effect.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quat.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/UI/UiImage.h"
#include "Tarn/Cameras/AxisMover.h"
#include "Tarn/Cameras/FadeoutLifetimer.h"
#include "Tarn/Cameras/GetMaterialOfParticleSystemFromParent.h"
#include "Tarn/Cameras/Lifetimer.h"
#include "Tarn/Cameras/RotationIgnorer.h"
#include "Tarn/Cameras/Rotator.h"
#include "Tarn/Cameras/TransformFreezer.h"
#include "Tarn/Support/TarnFixture.h"

namespace {

using Engine::LogLevel;
using Engine::Quat;
using Engine::SceneObject;
using Engine::Vec3;
using Tarn::Common::Axis;
using Tarn::Common::Rotator;
using Tarn::Common::UpdateType;

// A power of two, so frame times add up without rounding: 16 frames are exactly 1 s, and a removal
// can be expected on one exact frame.
constexpr double kDt = 1.0 / 16;

class TransformBehavioursTest : public TarnTests::TarnTest {
protected:
    // The physics step is static state shared by all tests, so it is put back here even when a
    // test stops early.
    ~TransformBehavioursTest() override { Engine::Time::SetPhysicsStep(0.02f); }

    // A rotator whose fields are set before its creation runs (the object starts inactive).
    Rotator& MakeRotator(const std::string& name, const std::function<void(Rotator&)>& setup, bool body = false) {
        SceneObject& o = Make(name, nullptr, false);
        if (body) {
            // The body is kinematic, so gravity and contacts cannot turn it and any rotation comes
            // from the rotator.
            o.Add<Engine::Collider>()->MakeSphere(0.5f);
            o.Add<Engine::RigidBody>()->SetKinematic(true);
        }
        auto* r = o.Add<Rotator>();
        setup(*r);
        // Creation runs here, after setup, so the rotator starts with the fields the test chose.
        o.SetActive(true);
        return *r;
    }
    // Compares each coordinate on its own with a tolerance of 0.001, as positions built up over
    // many frames carry float rounding.
    static void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }
};

// (axis, speed, speedFactor, mode, update type) -> turn after one frame of 0.01 s and after one
// second, with physics steps of 0.02 s.
enum class Mode { Own, Euler, Body };
// Own sets neither of the rotator's two flags, Euler sets _isLocal and Body sets _useBody, so no
// case combines the two.
struct TurnCase {
    const char* name;
    Axis axis;
    float speed;
    float factor;
    Mode mode;
    UpdateType update;
    // Both angles are sizes without a sign, because the measured angle between two rotations is
    // never negative. A speed of -60 for 0.01 s is therefore written as 0.6. Physics cases expect
    // 0 here, since 0.01 s does not fill a step of 0.02 s.
    float afterOneFrame;
    float afterOneSecond;
};

TEST_F(TransformBehavioursTest, RotatorTurnsBySpeedTimesFactorAtItsMoment) {
    Engine::Time::SetPhysicsStep(0.02f);
    const std::vector<TurnCase> cases{
        {"QuarterTurn", Axis::Y, 90, 1, Mode::Own, UpdateType::PerFrame, 0.9f, 90},
        {"HalfTurn", Axis::Y, 90, 2, Mode::Own, UpdateType::PerFrame, 1.8f, 180},
        {"EulerAngles", Axis::X, 45, 1, Mode::Euler, UpdateType::PerFrame, 0.45f, 45},
        {"AfterFrame", Axis::Z, -60, 1, Mode::Own, UpdateType::AfterFrame, 0.6f, 60},
        {"FixedSteps", Axis::Y, 90, 1, Mode::Own, UpdateType::PerPhysicsStep, 0, 90},
        {"Body", Axis::Y, 90, 1, Mode::Body, UpdateType::PerPhysicsStep, 0, 90},
    };
    std::vector<Rotator*> rotators;
    for (const TurnCase& c : cases)
        rotators.push_back(&MakeRotator(
            c.name,
            [&c](Rotator& r) {
                r._axis = c.axis;
                r.speed = c.speed;
                r.speedFactor = c.factor;
                r._isLocal = c.mode == Mode::Euler;
                r._useBody = c.mode == Mode::Body;
                r._updateType = c.update;
            },
            c.mode == Mode::Body));
    // Measures only how far the object turned, not which way or about which axis; the comparison
    // after one second covers those.
    const auto turned = [&](size_t i) { return Quat::Angle(Quat::Identity(), rotators[i]->transform().rotation()); };
    // Puts the sign of the speed back, so the case with -60 must end at -60 degrees about Z.
    const auto expected = [&](size_t i, float degrees) {
        return Quat::FromAxisAngle(Tarn::Common::AxisVector(cases[i].axis), degrees * (cases[i].speed < 0 ? -1.0f : 1.0f));
    };

    Frames(1, 0.01);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_NEAR(turned(i), cases[i].afterOneFrame, 0.01f) << cases[i].name;
    // Together with the first frame this makes 100 frames, or 1 s. The physics cases take 50 steps
    // of 1.8 degrees, which gives 90. The tolerance of 0.2 is smaller than one step, so a step too
    // many or too few would fail.
    Frames(99, 0.01);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Quat want = expected(i, cases[i].afterOneSecond);
        EXPECT_LT(Quat::Angle(rotators[i]->transform().rotation(), want), 0.2f) << cases[i].name;
    }
    // The last case is the one with a body. The turn must be found on the body as well as on the
    // transform.
    const auto* body = rotators.back()->sceneObject().Get<Engine::RigidBody>();
    EXPECT_LT(Quat::Angle(body->rotation(), expected(cases.size() - 1, 90)), 0.2f) << "the body itself turned";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TransformBehavioursTest, RotatorDrawsItsSpeedFromTheRangeOnlyWhenAsked) {
    // Seeds the generator again on each call, so two calls with the same flag give the same 40
    // speeds. The speed is read without running a frame, so it has to be drawn during creation.
    const auto draw = [&](bool sign) {
        Engine::Random::Seed(11);
        std::vector<float> speeds;
        for (int i = 0; i < 40; ++i)
            speeds.push_back(MakeRotator("Random", [sign](Rotator& r) {
                                 r.isRandom = true;
                                 r._speed = {30, 60};
                                 r._randomizeSign = sign;
                             }).CalculatedSpeed);
        return speeds;
    };
    const std::vector<float> plain = draw(false);
    EXPECT_EQ(draw(false), plain) << "a fixed seed draws the same speeds";
    // Start values far outside the range, so the first speed replaces both. The check that they
    // differ at the end rules out a constant.
    float lowest = 1e9f, highest = -1e9f;
    for (float s : plain) {
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GE(lowest, 30);
    EXPECT_LE(highest, 60);
    EXPECT_LT(lowest, highest);
    int negative = 0;
    for (float s : draw(true)) {
        // A negative speed must come from the same range mirrored, between -60 and -30, so the
        // size is checked without its sign.
        EXPECT_TRUE(std::fabs(s) >= 30 && std::fabs(s) <= 60) << s;
        negative += s < 0 ? 1 : 0;
    }
    // Some but not all of the 40 must be negative, so the sign is drawn for each rotator and not
    // once for all.
    EXPECT_GT(negative, 0);
    EXPECT_LT(negative, 40);

    // Leaves isRandom off while the range is filled in, so the plain speed of 10 has to win.
    Rotator& r = MakeRotator("Switched", [](Rotator& x) {
        x.speed = 10;
        x._speed = {100, 200};
    });
    EXPECT_EQ(r.CalculatedSpeed, 10);
    r.SwitchRandomness();
    EXPECT_TRUE(r.isRandom);
    EXPECT_EQ(r.Speed(), Engine::Vec2(100, 200));
    EXPECT_EQ(r.CalculatedSpeed, 10) << "switching leaves the speed in use";
    // Switching changes only where the next speed comes from; a new one is drawn when asked for,
    // as here.
    r.RecalculateSpeed();
    EXPECT_TRUE(r.CalculatedSpeed >= 100 && r.CalculatedSpeed <= 200) << r.CalculatedSpeed;
}

TEST_F(TransformBehavioursTest, BadSetupsLogOneErrorNamingTheObjectAndDoNothingElse) {
    // Asks for a body on an object that has none. The rotator must not fall back to turning the
    // transform.
    Rotator& spinner = MakeRotator("Bodiless", [](Rotator& r) {
        r.speed = 90;
        r._useBody = true;
    });
    SceneObject& fader = Make("Graphicless", nullptr, false);
    fader.Add<Tarn::Common::FadeoutLifetimer>()->lifetime = {2, 2};
    fader.SetActive(true);
    // The handle is taken while the object lives and can still be asked after the object is
    // removed, which a plain reference cannot.
    const Engine::Ptr<SceneObject> faderHandle(&fader);
    SceneObject& noParticles = Make("NoParticles");
    noParticles.Add<Engine::MeshView>();
    noParticles.Add<Tarn::GetMaterialOfParticleSystemFromParent>();
    SceneObject& noMesh = Make("NoMesh");
    auto* orphan = noMesh.Add<Engine::ParticleEffect>();
    noMesh.Add<Tarn::GetMaterialOfParticleSystemFromParent>();
    // One second, half of the fader's lifetime. An error repeated on each frame would show up here
    // as more than one.
    Frames(16, kDt);

    for (const char* name : {"Bodiless", "Graphicless", "NoParticles", "NoMesh"})
        EXPECT_EQ(log.Count(LogLevel::Error, name), 1) << name;
    // The total matches the four names, so no error comes from anything else.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(spinner.transform().rotation(), Quat::Identity());
    EXPECT_EQ(orphan->sharedMaterial(), nullptr);
    // Brings the time to 2 s, the fader's whole lifetime.
    Frames(16, kDt);
    EXPECT_FALSE(faderHandle) << "without a graphic the object is still removed";
}

// No frame is run here, so the material is taken over while the component is being added. The mesh
// and the particle effect must be in place before it.
TEST_F(TransformBehavioursTest, ParticlesTakeTheOwnMaterialOfTheNearestMeshAbove) {
    SceneObject& body = Make("Body");
    auto* mesh = body.Add<Engine::MeshView>();
    SceneObject& sparks = Make("Sparks", &body.transform());
    auto* particles = sparks.Add<Engine::ParticleEffect>();
    sparks.Add<Tarn::GetMaterialOfParticleSystemFromParent>();
    // Asserted before the test itself calls material(), so that call cannot be what gives the mesh
    // its own material.
    ASSERT_TRUE(mesh->HasOwnMaterial());
    EXPECT_EQ(particles->sharedMaterial(), &mesh->material());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TransformBehavioursTest, FreezerHoldsOnlyItsAxes) {
    SceneObject& o = Make("Frozen", nullptr, false);
    // Set before activation, so these are the values the freezer has to keep; of them only y = 2
    // is frozen.
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetEulerAngles({0, 30, 0});
    auto* freezer = o.Add<Tarn::Common::TransformFreezer>();
    freezer->freezeY = true;
    o.SetActive(true);
    // A second object with only the rotation frozen, so the two kinds of freezing are tested
    // apart.
    SceneObject& held = Make("Held", nullptr, false);
    held.transform().SetEulerAngles({0, 30, 0});
    held.Add<Tarn::Common::TransformFreezer>()->freezeRotation = true;
    held.SetActive(true);

    o.transform().SetPosition({5, 7, 9});
    o.transform().SetEulerAngles({0, 80, 0});
    held.transform().SetEulerAngles({0, 80, 0});
    // The new values stand until a frame runs, and the freezer puts the held ones back during it.
    Frames(1, kDt);
    ExpectNear(o.transform().position(), {5, 2, 9}, "y held, x and z free");
    EXPECT_LT(Quat::Angle(o.transform().rotation(), Quat::FromEuler(0, 80, 0)), 0.01f) << "rotation free";
    EXPECT_LT(Quat::Angle(held.transform().rotation(), Quat::FromEuler(0, 30, 0)), 0.01f) << "rotation held";
}

TEST_F(TransformBehavioursTest, LifetimerRemovesItsObjectAfterItsLifetimeUnlessItIsZero) {
    struct Case {
        Engine::Vec2 lifetime;
        int lastAliveFrame;  // -1: kept
    };
    std::vector<Engine::Ptr<SceneObject>> objects;
    // A lifetime of 2 s is 32 frames, with removal on frame 32, so the object is last seen on
    // frame 31. In the same way 0.5 s is 8 frames and gives 7. Both ends of each range are equal,
    // which leaves one possible lifetime.
    const std::vector<Case> cases{{{2, 2}, 31}, {{0, 0}, -1}, {{0.5f, 0.5f}, 7}};
    for (const Case& c : cases) {
        SceneObject& o = Make("Timed", nullptr, false);
        o.Add<Tarn::Common::Lifetimer>()->lifetime = c.lifetime;
        o.SetActive(true);
        objects.emplace_back(&o);
    }
    // Runs for 4 s, twice the longest lifetime, so the object with lifetime zero is shown to
    // outlast the others.
    for (int frame = 1; frame <= 64; ++frame) {
        Frames(1, kDt);
        for (size_t i = 0; i < cases.size(); ++i) {
            const bool alive = cases[i].lastAliveFrame < 0 || frame <= cases[i].lastAliveFrame;
            EXPECT_EQ(bool(objects[i]), alive) << "case " << i << ", frame " << frame;
        }
    }
}

// Records the graphic's alpha after every frame's updates, the removal frame included.
class AlphaProbe : public Engine::Component {
public:
    // Not owned. It has to be set before the object is activated, and the vector must outlive all
    // frames that are run.
    std::vector<float>* alphas = nullptr;
    void OnLateFrame() override { alphas->push_back(sceneObject().Get<Engine::UiImage>()->alpha()); }
};

TEST_F(TransformBehavioursTest, FadeoutLifetimerStaysOpaqueThenFadesToTransparentAtRemoval) {
    std::vector<float> alphas, keptAlphas;
    // The fields are set while the object is inactive, so fader and probe both start complete. The
    // result is a handle, as the object may be gone when the test looks at it.
    const auto make = [&](const std::string& name, Engine::Vec2 lifetime, std::vector<float>& out) {
        SceneObject& o = Make(name, nullptr, false);
        o.Add<Engine::UiImage>();
        auto* fader = o.Add<Tarn::Common::FadeoutLifetimer>();
        fader->lifetime = lifetime;
        fader->startFadeoutTime = 0.5f;
        o.Add<AlphaProbe>()->alphas = &out;
        o.SetActive(true);
        return Engine::Ptr<SceneObject>(&o);
    };
    const Engine::Ptr<SceneObject> fading = make("Fading", {2, 2}, alphas);
    const Engine::Ptr<SceneObject> kept = make("Kept", {0, 0}, keptAlphas);
    // 3 s, one more than the lifetime, so samples taken after the removal would show up in the
    // count.
    Frames(48, kDt);

    EXPECT_FALSE(fading);
    ASSERT_EQ(alphas.size(), 32u) << "removed on the frame that reaches 2 s";
    for (size_t i = 0; i < alphas.size(); ++i) {
        // Sample 0 is taken after the first frame, at 1/16 s, so sample i belongs to frame i + 1.
        const float t = float(i + 1) * float(kDt);
        if (t <= 0.5f) {
            EXPECT_EQ(alphas[i], 1.0f) << "t " << t;
        }
        // The frame at 0.5625 s lies between the two limits and is only required not to rise,
        // which leaves the exact start of the fade open by one frame.
        if (t > 0.6f) {
            EXPECT_LT(alphas[i], 1.0f) << "t " << t;
        }
        if (i > 0) {
            EXPECT_LE(alphas[i], alphas[i - 1]) << "t " << t;
        }
    }
    // Sample 19 is at 20/16 = 1.25 s. The fade lasts from 0.5 s to 2 s, so half of it is over.
    EXPECT_NEAR(alphas[19], 0.5f, 0.05f) << "halfway through the fade at 1.25 s";
    EXPECT_EQ(alphas.back(), 0.0f) << "transparent when removed";

    EXPECT_TRUE(kept);
    // With a lifetime of zero there is no end to fade towards, so the graphic stays opaque even
    // past startFadeoutTime.
    for (float a : keptAlphas) EXPECT_EQ(a, 1.0f);
}

TEST_F(TransformBehavioursTest, RotationIgnorerFollowsMovesNotTurnsAndStaysWhenTheParentGoes) {
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    auto* ignorer = child.Add<Tarn::RotationIgnorer>();
    Frames(1, kDt);
    // The child leaves its parent during the first frame and follows it through _target from then
    // on. This is why destroying the parent later does not take the child along.
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_EQ(ignorer->_target.Get(), &parent.transform());

    parent.transform().SetPosition({5, 0, 2});
    parent.transform().SetEulerAngles({0, 90, 0});
    Frames(1, kDt);
    // The parent moved from the origin to (5, 0, 2) and the offset of (1, 0, 0) is kept as it was.
    // Had it turned by 90 degrees with the parent, it would point along z.
    ExpectNear(child.transform().position(), {6, 0, 2}, "moved with the parent");
    EXPECT_EQ(child.transform().rotation(), Quat::Identity()) << "not turned with it";

    Engine::DestroyNow(&parent);
    // Several frames with the target gone: the child must neither move nor raise an exception.
    Frames(5, kDt);
    ExpectNear(child.transform().position(), {6, 0, 2}, "stays once the parent is gone");
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(TransformBehavioursTest, AxisMoverMovesAlongItsAxisInWorldSpaceWhileAllowed) {
    SceneObject& o = Make("Mover", nullptr, false);
    o.transform().SetEulerAngles({0, 90, 0});  // world space: the own turn does not matter
    auto* mover = o.Add<Tarn::AxisMover>();
    mover->_axis = {0, 0, 1};
    mover->_speed = 2;
    o.SetActive(true);
    Frames(16, kDt);
    // 2 units per second for 16 frames of 1/16 s is 2 along world z. Movement along the object's
    // own axis would have gone along x, because of its turn of 90 degrees.
    ExpectNear(o.transform().position(), {0, 0, 2}, "one second");
    mover->canMove = false;
    Frames(16, kDt);
    ExpectNear(o.transform().position(), {0, 0, 2}, "stopped");
}

}  // namespace
