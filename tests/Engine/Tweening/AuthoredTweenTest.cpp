/*
 * Runs AuthoredTween components through simulated frames and compares the transforms with values
 * worked out by hand. Objects are created inactive, given their fields, and then activated,
 * because the first activation is what starts automatic playback. After that the tests restart,
 * pause, resume or destroy the component and follow its tween handle. Most expected values follow
 * from linear easing: start plus distance times the elapsed share of the duration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Engine/Core/Reflection.h"
#include "Engine/Tweening/AuthoredTween.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Tweening;

namespace {

class AuthoredTweenTest : public TestSupport::EngineTest {
protected:
    // Content sets the fields before the component wakes up; an inactive object does the same here.
    AuthoredTween& Authored(SceneObject& obj, std::string id, AuthoredTweenKind kind, Vec3 end, float duration) {
        // The object must still be inactive here, or the component could start with default
        // fields. The returned reference lets a test change further fields before activation.
        auto* a = obj.Add<AuthoredTween>();
        a->id = std::move(id);
        a->kind = kind;
        a->endValue = end;
        a->duration = duration;
        // The default is OutQuad; linear easing makes progress equal to the share of time elapsed.
        a->ease = Ease::Linear;
        return *a;
    }
};

TEST_F(AuthoredTweenTest, ReflectsItsFieldsAndMethods) {
    const TypeInfo& type = TypeInfo::Of<AuthoredTween>();
    ASSERT_TRUE(type.IsRegistered());
    const FieldInfo* ease = type.FindField("ease");
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->type->kind, ValueKind::Custom);
    const FieldInfo* kind = type.FindField("kind");
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->type->kind, ValueKind::Enum);
    auto entries = kind->type->EnumEntries();
    // Checks the number as well as the name, so reordering the enum fails here.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](auto& e) { return e.name == "PunchScale" && e.value == 5; }));
    for (const char* f : {"id", "target", "endValue", "duration", "delay", "curve", "loops", "loopType", "relative",
                          "from", "autoPlay", "autoKill", "vibrato", "jumps"})
        EXPECT_NE(type.FindField(f), nullptr) << f;
    for (const char* m : {"Play", "Restart", "Pause", "Rewind", "Complete", "Kill"})
        EXPECT_NE(type.FindMethod(m), nullptr) << m;

    // The ease field reads content names through its value type.
    auto& obj = Make("O", nullptr, false);
    auto* a = obj.Add<AuthoredTween>();
    EXPECT_EQ(a->ease, Ease::OutQuad);  // the library default
    // The field address is computed from an Object pointer, so the component is converted to that
    // base first; the reader then writes straight into the field.
    ease->type->fromJson(nlohmann::json("InOutSine"), ease->Address(static_cast<Object*>(a)));
    EXPECT_EQ(a->ease, Ease::InOutSine);
}

TEST_F(AuthoredTweenTest, PlaysOnFirstEnableAndRestartsFromTheSameStart) {
    auto& obj = Make("Box", nullptr, false);
    obj.transform().SetLocalPosition({1, 0, 0});
    AuthoredTween& a = Authored(obj, "slide", AuthoredTweenKind::LocalMove, {5, 0, 0}, 1);
    // These 0.3 s pass while the object is inactive and must not count towards the tween.
    Frames(3, 0.1);
    EXPECT_FALSE(a.tween().IsActive());
    obj.SetActive(true);
    Frames(5, 0.1);
    // Half of the 1 s move from 1 to 5: 1 + 4 * 0.5 = 3.
    EXPECT_NEAR(obj.transform().localPosition().x, 3, 1e-4);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 5);
    EXPECT_TRUE(a.tween().IsActive());  // kept for restarts
    EXPECT_FALSE(a.IsPlaying());

    EXPECT_EQ(obj.Call("Restart"), 1);
    // The restart puts the object back at its start at once, before another frame runs.
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 1);
    Frames(5, 0.1);
    EXPECT_NEAR(obj.transform().localPosition().x, 3, 1e-4);
}

TEST_F(AuthoredTweenTest, RestartByIdPicksTheMatchingComponents) {
    auto& obj = Make("Box", nullptr, false);
    AuthoredTween& grow = Authored(obj, "pop", AuthoredTweenKind::Scale, {2, 2, 2}, 0.5f);
    AuthoredTween& move = Authored(obj, "move", AuthoredTweenKind::Move, {0, 3, 0}, 0.5f);
    grow.autoPlay = false;
    move.autoPlay = false;
    obj.SetActive(true);
    Frames(2, 0.1);
    // With autoPlay off, activation alone does not create a tween.
    EXPECT_FALSE(grow.tween().IsActive());

    // The result is the number of components whose id matches, so an unknown id gives 0 and is not
    // an error.
    EXPECT_EQ(AuthoredTween::RestartById(obj, "pop"), 1);
    EXPECT_EQ(AuthoredTween::RestartById(obj, "nothing"), 0);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(obj.transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(obj.transform().position().y, 0);
    EXPECT_FALSE(move.tween().IsActive());
    EXPECT_EQ(grow.tween().id(), "pop");

    obj.transform().SetLocalScale({1, 1, 1});
    AuthoredTween::RestartById(obj, "pop");  // replays the built tween: from its captured start
    Frames(1, 0.1);
    // One frame is 0.1 s of 0.5 s, a fifth of the way from 1 to 2, hence 1.2.
    EXPECT_NEAR(obj.transform().localScale().y, 1.2f, 1e-4);
}

TEST_F(AuthoredTweenTest, DisablingPausesAndEnablingResumes) {
    auto& obj = Make("Box", nullptr, false);
    AuthoredTween& a = Authored(obj, "", AuthoredTweenKind::LocalMove, {10, 0, 0}, 1);
    a.loops = 2;
    a.loopType = LoopType::Yoyo;
    a.delay = 0.2f;
    obj.SetActive(true);
    Frames(7, 0.1);  // 0.2 s of delay, then 0.5 s
    // 0.7 s less the 0.2 s delay leaves 0.5 s of the first pass, so x is 5.
    EXPECT_NEAR(obj.transform().localPosition().x, 5, 1e-4);
    obj.SetActive(false);
    Frames(5, 0.1);
    EXPECT_NEAR(obj.transform().localPosition().x, 5, 1e-4);
    obj.SetActive(true);
    Frames(8, 0.1);  // to 1.3 s: on the way back
    // The 0.5 s spent disabled do not count. Play time is 0.5 + 0.8 = 1.3 s, which is 0.3 s into
    // the way back: 10 - 3 = 7.
    EXPECT_NEAR(obj.transform().localPosition().x, 7, 1e-4);
    Frames(7, 0.1);
    // Play time reaches 2 s, the end of both passes, and a Yoyo with two loops finishes where it
    // began.
    EXPECT_NEAR(obj.transform().localPosition().x, 0, 1e-4);
    EXPECT_TRUE(a.tween().IsComplete());
}

TEST_F(AuthoredTweenTest, CurvesFromTargetsAndPunches) {
    auto& holder = Make("Holder", nullptr, false);
    auto& other = Make("Other");
    AuthoredTween& a = Authored(holder, "", AuthoredTweenKind::Move, {4, 0, 0}, 1);
    // The tween moves another object, so the holder's own position has to stay at 0.
    a.target = &other.transform();
    a.ease = Ease::Curve;
    a.curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});  // there by half time
    a.from = false;
    holder.SetActive(true);
    Frames(5, 0.1);
    EXPECT_NEAR(other.transform().position().x, 4, 1e-4);
    EXPECT_FLOAT_EQ(holder.transform().position().x, 0);

    // Destroying the component takes its tween on another object along.
    a.Restart();
    // The handle is copied out first, because the component cannot be asked for it once destroyed.
    Tween t = a.tween();
    DestroyNow(&a);
    EXPECT_FALSE(t.IsActive());

    auto& pop = Make("Pop", nullptr, false);
    AuthoredTween& p = Authored(pop, "", AuthoredTweenKind::PunchScale, {1, 1, 1}, 0.4f);
    p.vibrato = 2;
    // Unlike the slide test, where the finished tween is kept for restarts, this one must be gone
    // at the end.
    p.autoKill = true;
    pop.SetActive(true);
    Frames(1, 0.1);
    EXPECT_GT(pop.transform().localScale().x, 1.5f);
    Frames(3, 0.1);
    // A punch swings away from the start and returns to it, so after the full 0.4 s the scale is 1
    // again and not 2.
    EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1);
    EXPECT_FALSE(p.tween().IsActive());

    auto& in = Make("In", nullptr, false);
    in.transform().SetLocalScale({3, 3, 3});
    AuthoredTween& f = Authored(in, "", AuthoredTweenKind::Scale, {0, 0, 0}, 1);
    f.from = true;  // pops from nothing to its authored scale
    in.SetActive(true);
    // With from set, endValue is the starting point, and it is applied on activation, before any
    // frame could show the full scale.
    EXPECT_FLOAT_EQ(in.transform().localScale().x, 0);
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(in.transform().localScale().x, 3);
}

}  // namespace
