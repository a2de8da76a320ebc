/*
 * Guards the combined behaviour of the tween system with one recorded hash. A seeded mix of
 * overlapping tweens runs for 150 frames, and after each frame the tweened values go through
 * Hasher into a running 64-bit value. Because the hash depends on the order of its input, changing
 * the tweens, their creation order, the frame count or the order of the Add calls changes the
 * result, even when the tween code is untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class Values : public Component {
public:
    float f[8] = {};
    Color color = Color::Black();
};

// FNV-1a over values rounded to 1e-4, so the hash survives harmless last-bit differences.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    // Scales to whole steps of 1e-4, so 0.25 becomes 2500. Values that are not finite have no
    // defined rounding and share one marker instead.
    void Add(float v) {
        int64_t q = std::isfinite(v) ? int64_t(std::llround(double(v) * 1e4)) : INT64_MIN;
        for (int i = 0; i < 8; ++i) {
            // Shifting the bytes out from the lowest up keeps the result independent of the
            // machine's byte order.
            h ^= uint64_t(q >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
};

class TweenGoldenTest : public TestSupport::EngineTest {};

// A fixed mix of eases, loops, delays and effects, run at 60 fps. When the update rules change
// on purpose, print the new hash (the test does) and record it here.
TEST_F(TweenGoldenTest, FixedSequenceHashesToTheRecordedValue) {
    // The shake draws random numbers, so without a fixed seed the hash would differ between runs.
    Random::Seed(20240611);
    auto& root = Make("Root");
    auto* v = root.Add<Values>();
    Transform& a = Make("A").transform();
    Transform& b = Make("B").transform();
    Transform& c = Make("C", &a).transform();

    const Ease eases[] = {Ease::InOutSine, Ease::OutBack, Ease::InOutElastic, Ease::OutBounce,
                          Ease::InExpo, Ease::InOutCirc, Ease::Flash, Ease::OutQuint};
    for (int i = 0; i < 8; ++i) {
        Tween t = To(*v, v->f[i], float(i + 1), 0.4f + 0.1f * float(i)).SetEase(eases[i]);
        if (i == 6) t.SetEase(Ease::Flash, 5, 0.5f);
        // Loops 0 and 4 are endless; the others get one to three loops, for example 1 + 5 % 3 = 3
        // for i = 5. Odd ones yoyo and even ones are incremental.
        t.SetLoops(i % 4 == 0 ? -1 : 1 + i % 3, i % 2 ? LoopType::Yoyo : LoopType::Incremental);
        t.SetDelay(0.05f * float(i));
    }
    To(*v, [v] { return v->color; }, [v](Color col) { v->color = col; }, Color(1, 0.5f, 0.25f, 0.5f), 0.7f)
        .SetLoops(3, LoopType::Yoyo);
    Move(a, {3, 1, -2}, 1.1f).SetEase(Ease::InOutQuad);
    Rotate(a, Vec3{0, 400, 30}, 1.3f, RotateMode::FullTurn).SetLoops(2, LoopType::Yoyo);
    Scale(b, 1.7f, 0.6f).SetEase(Ease::OutElastic).SetDelay(0.3f);
    PunchPosition(b, {0.4f, 0.2f, 0}, 0.8f, 7, 0.6f);
    ShakePosition(c, 1.2f, Vec3{0.3f, 0.3f, 0.3f}, 14, 70, true);
    // The jump starts at 0.2 s while the punch on the same position lasts until 0.8 s, so the hash
    // also captures the order in which the two write.
    Jump(b, {-2, 0, 4}, 1.5f, 3, 1.4f).SetDelay(0.2f);
    BlendableLocalMoveBy(c, {1, 0, 0}, 0.9f);
    // Without auto-kill the handle stays usable for the whole run. The tween is 0.75 s in when it
    // is reversed at frame 45, and it is restarted at frame 80.
    Tween back = LocalRotate(c, Quat::FromEuler(40, -30, 10), 1).SetAutoKill(false);
    BlendableLocalMoveBy(c, {0, -1, 2}, 0.5f).SetDelay(0.4f).SetUpdate(UpdateType::Late);

    Hasher hash;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 45) back.PlayBackwards();
        if (frame == 80) back.Restart();
        Frames(1, 1.0 / 60);
        for (float x : v->f) hash.Add(x);
        hash.Add(v->color.r), hash.Add(v->color.a);
        // Rotating a fixed vector also gives the same numbers for a quaternion and its negative,
        // which stand for the same orientation.
        hash.Add(a.position()), hash.Add(a.rotation() * Vec3{1, 2, 3});  // no angle wrap-around
        hash.Add(b.position()), hash.Add(b.localScale());
        hash.Add(c.localPosition()), hash.Add(c.localRotation() * Vec3{1, 2, 3});
    }
    std::printf("tween golden hash: 0x%016llx\n", static_cast<unsigned long long>(hash.h));
    EXPECT_EQ(hash.h, 0x20ba6a48448d7b4eull);
}

}  // namespace
