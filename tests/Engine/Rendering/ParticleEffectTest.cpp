/*
 * Checks how an effect emits, ages, moves and drops its particles by stepping the engine a fixed
 * number of frames and comparing exact counts. The tests set fields while the scene object is
 * still inactive, switch it on so that play starts with those settings, run frames and then read
 * the particles back. Frame times are sums of 1/64 s, so an emission or death that falls on a
 * frame boundary lands on a known frame. An event due at time t shows up in the frame that starts
 * at t, not in the one that ends there.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Random.h"
#include "Engine/Rendering/EffectSystem.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

// Frames of 1/64 s keep every sum of frame times exact.
constexpr double kFrame = 1.0 / 64;

class ParticleEffectTest : public TestSupport::EngineTest {
protected:
    // Builds the object inactive so the rate and lifetime are in place before activation starts
    // the effect. Pass active = false to set further fields first, and then call SetActive(true)
    // yourself. Equal lower and upper lifetimes take the randomness out of the death times.
    ParticleEffect* Effect(bool active = true, float rate = 16, float lifetime = 10) {
        auto& o = Make("Effect", nullptr, false);
        auto* e = o.Add<ParticleEffect>();
        e->emissionRate = rate;
        e->startLifetime = {lifetime, lifetime};
        if (active) o.SetActive(true);
        return e;
    }
};

TEST_F(ParticleEffectTest, SpawnsAtTheEmissionRate) {
    struct Case {
        float rate;
        int frames;
        size_t expected;
    };
    // The expected count is rate * frames / 64: 8/s over 40 frames gives 5, and 128/s gives 2
    // within a single frame. The default lifetime of 10 s outlasts the longest case of 2 s, so no
    // death disturbs the count.
    for (Case c : {Case{16, 64, 16}, Case{16, 128, 32}, Case{8, 40, 5}, Case{64, 1, 1}, Case{128, 1, 2}}) {
        auto* e = Effect(true, c.rate);
        Frames(c.frames, kFrame);
        EXPECT_EQ(e->ParticleCount(), c.expected) << c.rate << "/s over " << c.frames << " frames";
        Application::Current().DestroyImmediately(e->sceneObject());
    }
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheirLifetime) {
    // One particle every 1/8 s from 0 on, each living 0.5 s: at 1 s those of 0.625, 0.75 and
    // 0.875 live (the one of 0.5 has just died, the one of 1.0 comes with the next frame).
    auto* e = Effect(true, 8, 0.5f);
    Frames(64, kFrame);
    EXPECT_EQ(e->ParticleCount(), 3u);
    for (const Particle& p : e->particles()) EXPECT_LT(p.age, 0.5f);
    Frames(1, kFrame);
    EXPECT_EQ(e->ParticleCount(), 4u);
    // Another 64 frames are eight emission intervals and two lifetimes, so the count returns to
    // the same point of its cycle.
    Frames(64, kFrame);
    EXPECT_EQ(e->ParticleCount(), 4u);

    // One particle emitted by hand: alive one frame before its lifetime, gone at it.
    auto* single = Effect(true, 0, 0.25f);
    single->Emit(1);
    // 15 frames are 0.234375 s, just short of the 0.25 s lifetime; the 16th reaches it exactly.
    Frames(15, kFrame);
    EXPECT_EQ(single->ParticleCount(), 1u);
    Frames(1, kFrame);
    EXPECT_EQ(single->ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, BurstsFireOncePerPass) {
    auto* e = Effect(false, 0);
    e->duration = 1;
    // The bursts are listed out of time order on purpose: the one at 0 must still fire first. With
    // a rate of 0 they are the sole source of particles.
    e->bursts = {{0.5f, 7}, {0, 2}};
    e->sceneObject().SetActive(true);
    Frames(1, kFrame);
    EXPECT_EQ(e->ParticleCount(), 2u);  // the burst at 0
    Frames(31, kFrame);
    EXPECT_EQ(e->ParticleCount(), 2u);
    Frames(1, kFrame);  // the frame that starts at 0.5 s
    EXPECT_EQ(e->ParticleCount(), 9u);
    // 97 frames have now run. The second pass starts with frame 65, and its burst at 0.5 s belongs
    // to frame 97, so 9 + 2 + 7 = 18; the 10 s lifetime keeps the first pass alive.
    Frames(64, kFrame);  // second pass: both bursts again
    EXPECT_EQ(e->ParticleCount(), 18u);
}

TEST_F(ParticleEffectTest, NonLoopingEffectsEmitOnePassThenFinish) {
    auto* e = Effect(false, 8, 0.25f);
    e->loop = false;
    e->duration = 1;
    e->sceneObject().SetActive(true);
    int emitted = 0;
    size_t last = 0;
    for (int i = 0; i < 64; ++i) {
        Frames(1, kFrame);
        // Adding up the rises counts births, because a death and a birth never share a frame here:
        // the particle of 0 dies in the frame ending at 0.25 s, and the one born at 0.25 s comes
        // with the next frame.
        if (e->ParticleCount() > last) emitted += int(e->ParticleCount() - last);
        last = e->ParticleCount();
    }
    EXPECT_EQ(emitted, 8);
    EXPECT_FALSE(e->IsEmitting());
    EXPECT_TRUE(e->IsPlaying());  // its last particles still live
    // The last particle is born at 0.875 s and dies at 1.125 s, so 16 frames past the end of the
    // pass are more than enough.
    Frames(16, kFrame);
    EXPECT_EQ(e->ParticleCount(), 0u);
    EXPECT_FALSE(e->IsPlaying());
}

TEST_F(ParticleEffectTest, PlaysOnStartAndStartsOverWhenSwitchedOffAndOn) {
    auto* e = Effect();
    EXPECT_TRUE(e->IsPlaying());
    Frames(32, kFrame);
    ASSERT_EQ(e->ParticleCount(), 8u);
    // Switching off clears the particles at once, unlike Stop(), which lets them live out their
    // time.
    e->sceneObject().SetActive(false);
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->ParticleCount(), 0u);
    Frames(10, kFrame);
    e->sceneObject().SetActive(true);
    EXPECT_TRUE(e->IsPlaying());
    // The clock starts again from 0, and the 10 frames spent inactive add nothing to it.
    EXPECT_FLOAT_EQ(e->time(), 0);
    Frames(16, kFrame);
    EXPECT_EQ(e->ParticleCount(), 4u);

    auto& o = Make("Manual", nullptr, false);
    auto* manual = o.Add<ParticleEffect>();
    // Has to be set before activation, since that is when an effect with playOnStart begins to
    // play.
    manual->playOnStart = false;
    o.SetActive(true);
    Frames(10, kFrame);
    EXPECT_FALSE(manual->IsPlaying());
    EXPECT_EQ(manual->ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, PlayWhilePlayingGoesOnAndStopLetsParticlesFinish) {
    auto* e = Effect(true, 16, 0.5f);
    Frames(16, kFrame);
    e->Play();  // a building's fire is played on every hit
    // 16 frames are 0.25 s; a restart would have put the time back to 0.
    EXPECT_FLOAT_EQ(e->time(), 0.25f);
    Frames(16, kFrame);
    const size_t alive = e->ParticleCount();
    e->Stop();
    // After Stop() the effect no longer counts as playing even though particles live on, whereas a
    // pass that runs out by itself stays playing until its last particle dies.
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->ParticleCount(), alive);
    Frames(16, kFrame);
    // At 0.75 s the particles born after 0.25 s remain, those of 0.3125, 0.375 and 0.4375, out of
    // the 7 alive at the stop.
    EXPECT_LT(e->ParticleCount(), alive);
    EXPECT_GT(e->ParticleCount(), 0u);
    Frames(32, kFrame);
    EXPECT_EQ(e->ParticleCount(), 0u);

    e->Play();
    Frames(8, kFrame);
    // Passing true removes the living particles immediately, with no frame in between.
    e->Stop(true);
    EXPECT_EQ(e->ParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, ParticlesMoveWithSpeedAndGravityAndChangeColourOverLife) {
    auto* e = Effect(false, 0, 1);
    e->shape = ParticleShape::Cone;
    // Zero angle and zero radius leave one possible start point and direction, straight up, so the
    // position can be checked exactly.
    e->coneAngle = 0;
    e->shapeRadius = 0;
    e->startSpeed = {2, 2};
    e->startColor = {1, 0, 0, 1};
    e->endColor = {1, 1, 1, 0};
    e->endSize = 3;
    e->startSize = {0.5f, 0.5f};
    e->transform().SetPosition({1, 0, 0});
    e->sceneObject().SetActive(true);
    e->Emit(1);
    Frames(32, kFrame);
    ASSERT_EQ(e->ParticleCount(), 1u);
    const Particle& p = e->particles()[0];
    EXPECT_TRUE(Math::NearlyEqual(p.position, Vec3(1, 1, 0))) << p.position.y;
    // Halfway through its life, the end values act as factors on the start values, not as targets.
    // Green stays 0 * 1 = 0, where a blend towards endColor would give 0.5; alpha is 1 * 0.5, and
    // size is 0.5 * 2 = 1, with 2 being halfway from 1 to 3.
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.color.r, 1);
    EXPECT_FLOAT_EQ(p.color.g, 0);
    EXPECT_FLOAT_EQ(p.size, 1.0f);

    // World-space particles stay behind when the effect moves; local ones come along.
    e->transform().SetPosition({5, 0, 0});
    Frames(1, kFrame);
    EXPECT_NEAR(e->particles()[0].position.x, 1, 1e-5);
    EXPECT_TRUE(e->bounds().Contains(e->particles()[0].position));

    auto* g = Effect(false, 0, 2);
    g->coneAngle = 0;
    g->startSpeed = {5, 5};
    g->gravity = 1;
    g->sceneObject().SetActive(true);
    g->Emit(1);
    Frames(64, kFrame);  // v = 5 - 9.81 t, integrated per frame
    ASSERT_EQ(g->ParticleCount(), 1u);
    EXPECT_NEAR(g->particles()[0].velocity.y, 5 - 9.81f, 1e-3);
    // The exact height after 1 s is 5 - 4.905 = 0.095. Stepping once per frame may be off by about
    // 9.81 / 128 = 0.08, which the margin of 0.1 allows.
    EXPECT_LT(g->particles()[0].position.y, 5 - 9.81f / 2 + 0.1f);
}

TEST_F(ParticleEffectTest, LocalSpaceParticlesAreDrawnAtTheEffect) {
    auto* e = Effect(false, 0, 1);
    e->worldSpace = false;
    e->shape = ParticleShape::Point;
    e->startSpeed = {0, 0};
    e->sceneObject().SetActive(true);
    e->Emit(3);
    e->transform().SetPosition({0, 0, 7});
    Frames(1, kFrame);
    // Local particles keep positions relative to the effect, so moving it leaves them at zero
    // while the bounds, which are in world space, go along to z = 7.
    for (const Particle& p : e->particles()) EXPECT_EQ(p.position, Vec3::Zero());
    EXPECT_TRUE(Math::NearlyEqual(e->bounds().center, Vec3(0, 0, 7)));
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Reseeding inside each run is what makes the two comparable; the second would otherwise
        // carry on the first one's sequence.
        Random::Seed(1234);
        auto* e = Effect(false, 32, 3);
        e->shape = ParticleShape::Sphere;
        e->startSpeed = {1, 4};
        e->startSize = {0.1f, 0.3f};
        e->sceneObject().SetActive(true);
        Frames(64, kFrame);
        // A copy, because the effect is destroyed before the lambda returns.
        std::vector<Particle> out = e->particles();
        Application::Current().DestroyImmediately(e->sceneObject());
        return out;
    };
    auto first = run(), second = run();
    ASSERT_EQ(first.size(), 32u);
    ASSERT_EQ(first.size(), second.size());
    bool differ = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].size, second[i].size);
        differ |= !(first[i].position == first[0].position);
        // The limit is a start offset of 0.5 plus the top speed of 4 for at most 1 s.
        EXPECT_LE(first[i].position.Length(), 0.5f + 4 * 1.0f + 1e-3f);
    }
    // Guards against a pass by identical particles, which would match between runs even if the
    // seed had no influence.
    EXPECT_TRUE(differ);
}

TEST_F(ParticleEffectTest, MaxParticlesCapsTheCountAndTheDelayHoldsEmissionBack) {
    auto* e = Effect(false, 640, 10);
    e->maxParticles = 25;
    e->startDelay = 0.5f;
    e->sceneObject().SetActive(true);
    Frames(32, kFrame);
    EXPECT_EQ(e->ParticleCount(), 0u);
    Frames(32, kFrame);
    // After the delay, 32 frames at 10 particles each would give 320, so the cap of 25 decides.
    EXPECT_EQ(e->ParticleCount(), 25u);
}

TEST_F(ParticleEffectTest, EffectsRunOnGameTimeUnlessUnscaled) {
    auto* scaled = Effect(true, 16);
    auto* unscaled = Effect(false, 16);
    unscaled->unscaledTime = true;
    unscaled->sceneObject().SetActive(true);
    Time::SetScale(0.5f);
    Frames(64, kFrame);
    // At half speed 64 frames are 0.5 s of game time, hence 8 particles against 16 on the unscaled
    // clock.
    EXPECT_EQ(scaled->ParticleCount(), 8u);
    EXPECT_EQ(unscaled->ParticleCount(), 16u);
    EXPECT_EQ(EffectSystem::Get().ParticleEffectCount(), 2u);
}

}  // namespace
