/*
 * Runs the movement, rotation, scale, fade, jump and punch components, and the tween helpers
 * beside them, against real scene objects, comparing the result with values worked out by hand.
 * Component tests mostly set fields in a setup callback, advance time with Run and read the
 * transform or alpha midway and at the end. Seeds are set before the tests that draw random
 * values, and those checks accept a range or an end point that does not depend on the draw. The
 * last test needs no scene: it loads the authored presets and compares them with a
 * default-constructed object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Tweening/AuthoredTween.h"
#include "Engine/Tweening/Tweening.h"
#include "Engine/UI/UiImage.h"
#include "Tarn/Animations/AvoidChildrenFade.h"
#include "Tarn/Animations/FadeAnimation.h"
#include "Tarn/Animations/JumpAnimation.h"
#include "Tarn/Animations/Move.h"
#include "Tarn/Animations/MovementAnimation.h"
#include "Tarn/Animations/PunchAnimation.h"
#include "Tarn/Animations/RotateAnimation.h"
#include "Tarn/Animations/Rotation.h"
#include "Tarn/Animations/Scale.h"
#include "Tarn/Animations/ScaleAnimation.h"
#include "Tarn/Animations/TweenSettings.h"
#include "Tarn/Animations/TweenSugar.h"
#include "Tarn/Support/AnimationFixture.h"

using namespace Engine;
using namespace Tarn::Animations;
using Tarn::Common::Axis;
using Tarn::Utilities::TweenSugar;

namespace {

// Tests that check a halfway value switch to linear ease, so that half the time means half the
// distance: a scale going from 1 to 3 in 0.5 s must read 2 at 0.25 s.
class ConcreteAnimationsTest : public AnimationTests::AnimationTest {
protected:
    template <class A>
    static void Linear(A& a) {
        a._ease = Tweening::Ease::Linear;
    }
};

// Compares each axis on its own with EXPECT, so one failure does not hide the other two.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The relative case adds 2 to the starting y, 1 + 2 = 3, and keeps x at 5. The absolute case aims
// at the point made from the axis and the value, (2, 0, 0), so the starting y and z of 4 are not
// kept but run to 0.
TEST_F(ConcreteAnimationsTest, MovementAlongAnAxisRelativeOrToAPoint) {
    auto& rise = Animation<MovementAnimation>("Rise", [](MovementAnimation& m) {
        m.transform().SetPosition({5, 1, 0});
        m.isEndPointModee = false;
        m._axis = Axis::Y;
        m.to = 2;
        m._isRelative = true;
    });
    auto& slide = Animation<MovementAnimation>("Slide", [](MovementAnimation& m) {
        m.transform().SetPosition({0, 4, 4});
        m.isEndPointModee = false;
        m._axis = Axis::X;
        m.to = 2;
    });
    Run(0.5);
    ExpectNear(rise.transform().position(), {5, 3, 0});
    ExpectNear(slide.transform().position(), {2, 0, 0});
}

TEST_F(ConcreteAnimationsTest, MovementToEndPointsLocalRandomAndHalf) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    // Seeded so that the random end point drawn below is the same on every run.
    Random::Seed(6);
    auto& local = Animation<MovementAnimation>("Local", [&](MovementAnimation& m) {
        // Passing false keeps the local position as it is instead of the world position. The end
        // point is then read in the parent's space: local (1, 2, 3) under a parent at x 10 is
        // world (11, 2, 3).
        m.transform().SetParent(&parent.transform(), false);
        m._endPoint = {1, 2, 3};
        m._isLocal = true;
    });
    auto& random = Animation<MovementAnimation>("Random", [](MovementAnimation& m) {
        m.isRandomnessSupported = true;
        m._endPoint = {-1, 0, 5};
        m._endPoint2 = {1, 0, 6};
    });
    // Half: the target steps back by the destination first, so it swings around where it was.
    auto& half = Animation<MovementAnimation>("Half", [](MovementAnimation& m) {
        m.transform().SetPosition({0, 0, 0});
        m._endPoint = {1, 0, 0};
        m._isRelative = true;
        m._isHalf = true;
    });
    // Checked before any frame runs: the step back from 0 to -1 happens as the tween is set up,
    // and the relative move of +1 then ends at 0.
    ExpectNear(half.transform().position(), {-1, 0, 0});
    Run(0.5);
    ExpectNear(local.transform().localPosition(), {1, 2, 3});
    ExpectNear(local.transform().position(), {11, 2, 3});
    // Both end points have y 0, so the drawn y must be exactly 0, while x and z may fall anywhere
    // between their two bounds.
    const Vec3 p = random.transform().position();
    EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y == 0 && p.z >= 5 && p.z <= 6);
    ExpectNear(half.transform().position(), {0, 0, 0});
}

TEST_F(ConcreteAnimationsTest, RotationTurnsTheFullAngleOrUsesTheRandomBox) {
    // A full turn ends in the orientation it began with, so interpolating between the two
    // orientations would show no motion at all. The check at half time catches that.
    auto& spin = Animation<RotateAnimation>("Spin", [](RotateAnimation& r) {
        r.isEndPointMode = false;
        r.to = 360;
        r._isLocal = true;
        Linear(r);
    });
    Run(0.25);
    // Half of a full turn: the angle itself is interpolated.
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 180, 1e-2f);
    Run(0.25);
    // Compares orientations rather than Euler angles, since 0 and 360 degrees describe the same
    // rotation.
    EXPECT_NEAR(Quat::Angle(spin.transform().localRotation(), Quat::Identity()), 0, 1e-2f);

    Random::Seed(12);
    // The axis, to and _to all ask for 90 degrees about Z, yet z must stay 0: with randomness on,
    // the end point box decides, giving a y between 10 and 20.
    auto& random = Animation<RotateAnimation>("Random", [](RotateAnimation& r) {
        r.isEndPointMode = false;
        r._axis = Axis::Z;
        r.to = 90;
        r.isRandomnessSupported = true;
        r._to = {90, 90};
        r._endPoint = {0, 10, 0};
        r._endPoint2 = {0, 20, 0};
    });
    Run(0.5);
    const Vec3 e = random.transform().eulerAngles();
    EXPECT_GE(e.y, 10 - 1e-3f);
    EXPECT_LE(e.y, 20 + 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.x, 0, 1e-3f);
}

TEST_F(ConcreteAnimationsTest, ScaleToTheEndValueOrFromItBackToTheCurrentScale) {
    auto& grow = Animation<ScaleAnimation>("Grow", [](ScaleAnimation& s) {
        s.to = 3;
        Linear(s);
    });
    // With _isFrom the roles swap: the object jumps to 0 and grows back to the 2 it had, passing 1
    // at half time.
    auto& pop = Animation<ScaleAnimation>("Pop", [](ScaleAnimation& s) {
        s.transform().SetLocalScale({2, 2, 2});
        s.to = 0;
        s._isFrom = true;
        Linear(s);
    });
    // The start of a "from" tween applies at once.
    EXPECT_EQ(pop.transform().localScale(), Vec3::Zero());
    Run(0.25);
    ExpectNear(grow.transform().localScale(), {2, 2, 2});
    ExpectNear(pop.transform().localScale(), {1, 1, 1});
    Run(0.25);
    ExpectNear(pop.transform().localScale(), {2, 2, 2});
    ExpectNear(grow.transform().localScale(), {3, 3, 3});
}

TEST_F(ConcreteAnimationsTest, FadeSkipsMarkedChildrenAndControlsOnlyTheFirstGraphic) {
    // Created inactive so that the children, the marker and the fade's fields are all in place
    // before activation starts the fade.
    SceneObject& window = Make("Window", nullptr, false);
    auto* own = window.Add<UiImage>();
    SceneObject& icon = Make("Icon", &window.transform());
    auto* iconImage = icon.Add<UiImage>();
    SceneObject& badge = Make("Badge", &window.transform());
    auto* badgeImage = badge.Add<UiImage>();
    badge.Add<Third::Tarn_Scripts::Animations::AvoidChildrenFade>();
    auto* fade = window.Add<FadeAnimation>();
    fade->to = 0;
    fade->_ease = Tweening::Ease::Linear;
    window.SetActive(true);
    Run(0.25);
    EXPECT_NEAR(own->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(iconImage->alpha(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(badgeImage->alpha(), 1);
    // Killing the animation stops its own tween; the other graphic's fade goes on.
    fade->Kill();
    // The window's own image stays at the 0.5 it had when killed, while the icon finishes its
    // remaining half and reaches 0.
    Run(0.25);
    EXPECT_NEAR(own->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(iconImage->alpha(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(badgeImage->alpha(), 1);

    // "From" fades start at the end value and come back to the graphic's alpha.
    auto& appear = Animation<FadeAnimation>("Appear", [](FadeAnimation& f) {
        // The image gets its alpha during setup because the fade needs that 0.8 as the value to
        // return to.
        f.sceneObject().Add<UiImage>()->SetAlpha(0.8f);
        f.to = 0;
        f._isFrom = true;
    });
    EXPECT_FLOAT_EQ(appear.Get<UiImage>()->alpha(), 0);
    Run(0.5);
    EXPECT_NEAR(appear.Get<UiImage>()->alpha(), 0.8f, 1e-3f);
}

TEST_F(ConcreteAnimationsTest, FadeUsesASpriteOrFailsWithNothingToFade) {
    auto& sprite = Animation<FadeAnimation>("Sprite", [](FadeAnimation& f) {
        f.sceneObject().Add<SpriteView>();
        f.to = 0.25f;
    });
    Run(0.5);
    EXPECT_NEAR(sprite.Get<SpriteView>()->color.a, 0.25f, 1e-3f);

    // An object with neither an image nor a sprite leaves no active tween, and the exception
    // appears in the log exactly once instead of ending the test.
    auto& nothing = Animation<FadeAnimation>("Nothing", [](FadeAnimation&) {});
    EXPECT_FALSE(nothing.CurrentTween().IsActive());
    EXPECT_EQ(log.Count(LogLevel::Exception, "Can`t fade because there is no maskable or SpriteRenderer!"), 1);
}

TEST_F(ConcreteAnimationsTest, JumpsToTheGivenEndPointWithDrawnHopsAndHeight) {
    Random::Seed(30);
    auto& hop = Animation<Tarn::JumpAnimation>("Hop", [](Tarn::JumpAnimation& j) {
        j._endPoint = {4, 0, 0};
        j.power = 2;
        j.steps = 2;
        j._ease = Tweening::Ease::Linear;
    });
    float highest = 0;
    // Height is sampled step by step because the end position says nothing about the arc. The peak
    // of a hop may fall between two samples, hence the wide tolerance of 0.1 around the power of
    // 2.
    for (int i = 0; i < 8; ++i) {
        Run(kStep);
        highest = std::max(highest, hop.transform().position().y);
    }
    ExpectNear(hop.transform().position(), {4, 0, 0});
    EXPECT_NEAR(highest, 2, 0.1f);

    // SetEndPoint rebuilds at once and keeps its point, randomness or not.
    hop.isRandomnessSupported = true;
    hop._endPoint2 = {100, 100, 100};
    hop._steps = {1.2f, 3.9f};  // integer parts: 1 to 3 hops
    hop.Play({4, 0, 8}, nullptr);
    Run(0.75);
    ExpectNear(hop.transform().position(), {4, 0, 8});
}

TEST_F(ConcreteAnimationsTest, PunchesStartFromTheRestingScale) {
    auto& punch = Animation<Tarn::PunchAnimation>("Punch", [](Tarn::PunchAnimation& p) {
        // Played by script so that the test decides when the swing starts.
        p._playMode = AnimationPlayMode::PlayByScript;
        p.to = 0.5f;
        p._vibratio = 4;
        p._elasity = 1;
    });
    punch.Restart();
    Run(0.125);
    // Makes sure the object is well away from scale 1; otherwise the reset checked next could pass
    // without doing anything.
    ASSERT_GT(punch.transform().localScale().x, 1.05f);
    // A second punch puts the scale back and swings from there.
    punch.ReInit(false);
    // If the scale in mid-swing were taken as the resting one, every interrupted punch would leave
    // the object a little larger. Both the transform and the remembered scale must therefore be
    // back at 1 before the restart.
    EXPECT_EQ(punch.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(punch.OriginalScale(), (Vec3{1, 1, 1}));
    punch.Restart();
    Run(1);
    ExpectNear(punch.transform().localScale(), {1, 1, 1});

    // The UI form uses the UIPunch preset: 0.3 s.
    auto& ui = Animation<Tarn::PunchAnimation>("UiPunch", [](Tarn::PunchAnimation& p) { p._isPunchUI = true; });
    EXPECT_FLOAT_EQ(ui.CurrentTween().Duration(false), 0.3f);
}

TEST_F(ConcreteAnimationsTest, PunchPresetsFollowTheTargetsScale) {
    SceneObject& unit = Make("Unit");
    unit.transform().SetLocalScale({2, 2, 2});
    Tweening::Tween quarter = TweenSugar::PunchQuarter(unit.transform());
    // GameplayPunch's 0.2 s plus 0.2 s.
    EXPECT_FLOAT_EQ(quarter.Duration(false), 0.4f);
    float highest = 2;
    // 40 frames of 0.01 s cover the whole 0.4 s, finely enough to catch the peak of the swing.
    // With a punch of 2 / 3.5, about 0.57, the scale may reach at most about 2.57.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.01);
        highest = std::max(highest, unit.transform().localScale().x);
    }
    // The punch vector is 2 / 3.5 on each axis; the first swing goes most of the way.
    EXPECT_LE(highest, 2 + 2 / 3.5f + 1e-3f);
    EXPECT_GT(highest, 2 + 0.3f);
    ExpectNear(unit.transform().localScale(), {2, 2, 2});

    SceneObject& button = Make("Button");
    EXPECT_FLOAT_EQ(TweenSugar::PunchUI(button.transform()).Duration(false), 0.3f);
    EXPECT_FLOAT_EQ(TweenSugar::PunchGameplay(button.transform()).Duration(false), 0.2f);
    EXPECT_FLOAT_EQ(TweenSugar::PunchHalf(button.transform()).Duration(false), 0.2f);
}

TEST_F(ConcreteAnimationsTest, ShakesComeBackAndAuthoredTweensRestartById) {
    SceneObject& crate = Make("Crate");
    crate.transform().SetLocalPosition({1, 1, 1});
    ShakeData data;
    data.duration = 0.5f;
    data.amplitude = 0.5f;
    data.vibrato = 10;
    data.randomness = 90;
    TweenSugar::Shake(crate.transform(), data);
    Run(0.25);
    // A shake's direction is random, so midway the test only asks that the crate has moved at all.
    // The later check comes at 0.75 s, well past the 0.5 s duration.
    EXPECT_GT(Vec3::Distance(crate.transform().localPosition(), {1, 1, 1}), 1e-4f);
    Run(0.5);
    ExpectNear(crate.transform().localPosition(), {1, 1, 1});

    // Fields of an authored tween are set before its first enable, as content does.
    crate.SetActive(false);
    auto* authored = crate.Add<Tweening::AuthoredTween>();
    authored->id = "bounce";
    authored->kind = Tweening::AuthoredTweenKind::LocalMove;
    authored->endValue = {1, 3, 1};
    authored->duration = 0.5f;
    authored->autoPlay = false;
    crate.SetActive(true);
    Run(0.25);
    // With autoPlay off, enabling the object must not move it; the tween waits until it is
    // restarted by its id.
    ExpectNear(crate.transform().localPosition(), {1, 1, 1});
    TweenSugar::RestartTween(crate, "bounce");
    Run(0.75);
    // The end value is absolute: y goes from 1 to 3. Taken as relative it would end at (2, 4, 2).
    ExpectNear(crate.transform().localPosition(), {1, 3, 1});
}

// The three presets run at once on one transform without disturbing each other, since each drives
// a different property. The move adds its 2 to the start, so (1, 0, 0) passes (1, 1, 0) and ends
// at (1, 2, 0).
TEST_F(ConcreteAnimationsTest, PresetsMoveScaleAndTurn) {
    SceneObject& o = Make("O");
    o.transform().SetPosition({1, 0, 0});
    Utilities::Move move;
    move.to = {0, 2, 0};
    move.duration = 0.5f;
    move.Play(o.transform());  // relative by default
    Utilities::Scale scale;
    scale.to = 2;
    scale.duration = 0.5f;
    scale.Play(o.transform());
    Utilities::Rotation rotation;
    rotation.to = {0, 90, 0};
    rotation.duration = 0.5f;
    rotation.Play(o.transform());
    Run(0.25);
    ExpectNear(o.transform().position(), {1, 1, 0});  // linear by default
    Run(0.25);
    ExpectNear(o.transform().position(), {1, 2, 0});
    ExpectNear(o.transform().localScale(), {2, 2, 2});
    EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-2f);
}

// Uses no fixture, so it sets and clears the global content folder itself. Assets are unloaded
// first so that the presets come from the project's own content folder, not from an earlier load.
TEST(TweenSettingsTest, TheAuthoredPresetsHoldTheConstructionDefaultsForPunches) {
    Assets::UnloadAll();
    Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
    auto* loaded = TweenSettings::Instance();
    ASSERT_NE(loaded, nullptr);
    const TweenSettings fresh;
    EXPECT_FLOAT_EQ(loaded->killDelay, 0.05f);
    // Punch presets must match the defaults in code field by field, so editing one side means
    // editing the other. The shakes below are only required to be positive.
    for (auto [a, b] : {std::pair{loaded->UIPunch, fresh.UIPunch}, std::pair{loaded->GameplayPunch, fresh.GameplayPunch}}) {
        EXPECT_FLOAT_EQ(a.duration, b.duration);
        EXPECT_FLOAT_EQ(a.amplitude, b.amplitude);
        EXPECT_EQ(a.ease, b.ease);
        EXPECT_EQ(a.vibrato, b.vibrato);
        EXPECT_FLOAT_EQ(a.elasticity, b.elasticity);
    }
    // Pins two defaults to fixed values, since the comparison above would still pass if the
    // content and the code changed together.
    EXPECT_EQ(fresh.UIPunch.ease, Tweening::Ease::InOutSine);
    EXPECT_EQ(fresh.GameplayPunch.vibrato, 10);
    EXPECT_GT(loaded->UIShake.duration, 0);
    EXPECT_GT(loaded->GameplayShake.amplitude, 0);
    Assets::UnloadAll();
    Assets::SetContentFolder("");
}

}  // namespace
