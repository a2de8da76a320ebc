/*
 * Runs value labels through simulated frames and checks what a change of the value does to them:
 * the text written, the scale punch of the icon or the label, and the timed count from the
 * previous number to the new one. The fixture builds an inactive holder with a text and an icon
 * child, a test sets the label's fields, and Enable() then starts it with those fields in place.
 * Tests that expect a punch first run past the first tenth of a second after the enable, in which
 * changes do not punch. The last tests cover missing references and both orders of teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/LevelMultiplierLabel.h"
#include "Tarn/UI/LevelRewardLabel.h"
#include "Tarn/UI/MoneyLabel.h"
#include "Tarn/UI/TrackableValueUI.h"
#include "Tarn/UI/UiKitFixture.h"

namespace ValueLabelTests {

// A label over a value of its own, which records every number the counting writes.
template <class T>
class OwnValueLabel : public Tarn::UI::TrackableValueUI<T> {
public:
    // Value-initialised, so a float label starts at 0 and its first count runs up from there.
    Tarn::Common::TrackableValue<T> value{T{}};
    std::vector<float> counted;

    // Names the label itself as the owner of the value: the value is its member and lives exactly
    // as long as it does.
    Tarn::UI::BorrowedValue<T> FindTrackable() override { return {&value, this}; }

protected:
    // Stores the raw number before the base class turns it into text, so a test can follow the
    // course of a count and not just the text it ends with.
    std::string FloatToText(float v) override {
        counted.push_back(v);
        return Tarn::UI::TrackableValueUI<T>::FloatToText(v);
    }
};

using FloatLabel = OwnValueLabel<float>;
using TextValueLabel = OwnValueLabel<std::string>;

}  // namespace ValueLabelTests
ENGINE_REGISTER(ValueLabelTests::FloatLabel, Tarn::UI::TrackableValueUI<float>)
ENGINE_REGISTER(Tarn::UI::TrackableValueUI<std::string>, Engine::Component)
ENGINE_REGISTER(ValueLabelTests::TextValueLabel, Tarn::UI::TrackableValueUI<std::string>)

namespace ValueLabelTests {
namespace {

using namespace Engine;

// The scale that fresh elements have, and so the resting scale a label finds at its first enable.
constexpr Vec3 kOne{1, 1, 1};
// Differs from the resting scale, so an element that a punch has put back to 1 can be told from
// one that was left alone.
constexpr Vec3 kOff{1.7f, 1.7f, 1.7f};

// A value label on an inactive element with a text child and an icon child, so a test sets the
// fields before the first enable. Frames of 1/20 s.
class ValueLabelTest : public TarnTests::UiKitTest {
public:
    // At this step the tenth of a second without punches spans two frames.
    static constexpr double kStep = 1.0 / 20;

    // Each call points holder, icon and text at the newest label, so a test with two labels must
    // keep the first holder itself. With withText or withIcon false the child still exists and
    // only the label's reference to it stays unset, which lets a test check that the child was not
    // touched.
    template <class L>
    L& Label(bool withText = true, bool withIcon = true) {
        holder = &Element("Holder", {100, 100}, {300, 100}, nullptr, false).sceneObject();
        icon = &Element("Icon", {0, 0}, {50, 50}, &holder->transform()).sceneObject().transform();
        text = Element("Text", {60, 0}, {200, 50}, &holder->transform()).sceneObject().Add<UiText>();
        // A marker: as long as it is still there, the label has written nothing.
        text->SetText("before");
        L& label = *holder->Add<L>();
        if (withText) label._label = text;
        if (withIcon) label._icon = icon;
        return label;
    }
    void Enable() { holder->SetActive(true); }
    Transform& TextTransform() const { return text->transform(); }
    // Adds a half before truncating, so a quotient just below a whole number is not cut down: 0.15
    // / 0.05 may come out slightly under 3 and still gives 3 frames.
    void Run(double seconds) { Frames(int(seconds / kStep + 0.5), kStep); }

    SceneObject* holder = nullptr;
    Transform* icon = nullptr;
    UiText* text = nullptr;
};

// ---- punches ----

TEST_F(ValueLabelTest, ChangesInTheFirstTenthAfterAnEnableDoNotPunch) {
    auto& label = Label<FloatLabel>();
    label._punchMode = PunchMode::Label;
    Enable();
    // One frame, so the change to 5 falls inside the grace period: the text follows at once, the
    // punch is left out.
    Run(0.05);
    label.value.SetValue(5);
    EXPECT_EQ(text->text(), "5");
    EXPECT_FALSE(label.PunchTween().IsActive());
    // Two more frames make 0.15 s since the enable, so the same kind of change now punches.
    Run(0.1);
    label.value.SetValue(6);
    EXPECT_EQ(text->text(), "6");
    EXPECT_TRUE(label.PunchTween().IsActive());
    Run(1);

    // A new enable: a new grace period, and the scales of now are the resting ones.
    holder->SetActive(false);
    // Set while the holder is inactive, so the next enable takes 1.7 as the resting scale.
    TextTransform().SetLocalScale(kOff);
    Enable();
    label.value.SetValue(7);
    EXPECT_FALSE(label.PunchTween().IsActive());
    Run(0.15);
    // Moves the label away from its resting scale. Starting the punch puts it back to 1.7 before
    // the first frame of the bounce, not to 1 and not to the 3 it had.
    TextTransform().SetLocalScale({3, 3, 3});
    label.value.SetValue(8);
    EXPECT_TRUE(label.PunchTween().IsActive());
    EXPECT_EQ(TextTransform().localScale(), kOff);
    Run(1);
    EXPECT_NEAR(TextTransform().localScale().x, kOff.x, 1e-3f);
}

// What a scale should look like during a punch: moving away from 1, put back to exactly 1 and
// staying there, or still at the 1.7 the test gave it.
enum class Scale { Bounces, Rests, Untouched };

// The flags from iconSet to counting set the label up; the two Scale fields are the expected
// outcome for the icon and the text.
struct PunchCase {
    const char* name;
    PunchMode mode;
    bool iconSet;
    bool labelSet;
    bool counting;
    Scale icon;
    Scale label;
};

class PunchTableTest : public ValueLabelTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTableTest, BouncesAndRestoresWhatTheModeSays) {
    const PunchCase& c = GetParam();
    auto& label = Label<FloatLabel>(c.labelSet, c.iconSet);
    label._punchMode = c.mode;
    if (c.counting) label._numericAnimationDuration = 0.5f;
    Enable();
    Run(0.5);
    // The enable has already taken 1 as the resting scale. Displacing both elements now shows
    // which of them the punch resets and which it leaves alone.
    icon->SetLocalScale(kOff);
    TextTransform().SetLocalScale(kOff);
    label.value.SetValue(9);
    if (c.counting) Run(0.5);  // the completion punches
    auto check = [](Scale expected, Vec3 scale, const char* what) {
        switch (expected) {
            case Scale::Bounces: EXPECT_GT(std::abs(scale.x - 1), 1e-3f) << what; break;
            case Scale::Rests: EXPECT_EQ(scale, kOne) << what; break;
            case Scale::Untouched: EXPECT_EQ(scale, kOff) << what; break;
        }
    };
    // Two frames bring a bounce into mid-swing, where its scale is measurably off 1.
    Frames(2, kStep);
    check(c.icon, icon->localScale(), "icon");
    check(c.label, TextTransform().localScale(), "label");
    // An element that is merely put back to rest has no tween, so the punch is active only if one
    // of the two bounces.
    EXPECT_EQ(label.PunchTween().IsActive(), c.icon == Scale::Bounces || c.label == Scale::Bounces);
    EXPECT_EQ(log.Count(LogLevel::Error, "no text label"), c.labelSet ? 0 : 2);  // the enable's and the change's
}

// With Both, the label bounces and the icon is just put back to 1; only when the label is missing
// does the icon bounce instead. The lambda names each test after its case, and GoogleTest needs
// such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, PunchTableTest,
    ::testing::Values(
        PunchCase{"Icon", PunchMode::Icon, true, true, false, Scale::Bounces, Scale::Untouched},
        PunchCase{"Label", PunchMode::Label, true, true, false, Scale::Untouched, Scale::Bounces},
        PunchCase{"BothBouncesTheLabelAndRestsTheIcon", PunchMode::Both, true, true, false, Scale::Rests, Scale::Bounces},
        PunchCase{"None", PunchMode::None, true, true, false, Scale::Untouched, Scale::Untouched},
        PunchCase{"IconWithoutIcon", PunchMode::Icon, false, true, false, Scale::Untouched, Scale::Untouched},
        PunchCase{"BothWithoutLabelBouncesTheIcon", PunchMode::Both, true, false, false, Scale::Bounces, Scale::Untouched},
        PunchCase{"CountingIcon", PunchMode::Icon, true, true, true, Scale::Bounces, Scale::Untouched},
        PunchCase{"CountingNone", PunchMode::None, true, true, true, Scale::Untouched, Scale::Untouched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueLabelTest, ASecondPunchStartsFromTheRestingScale) {
    auto& label = Label<FloatLabel>();
    Enable();
    Run(0.5);
    label.value.SetValue(1);
    Frames(2, kStep);
    ASSERT_GT(std::abs(icon->localScale().x - 1), 1e-3f);
    // Keeps a handle to the first tween, because PunchTween() returns the new one after the next
    // change. The second change must end the first tween and put the icon back to 1, otherwise the
    // new bounce would start from a displaced scale.
    const Tweening::Tween first = label.PunchTween();
    label.value.SetValue(2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(icon->localScale(), kOne);
    Run(1);
    EXPECT_NEAR(icon->localScale().x, 1, 1e-3f);
}

// ---- texts ----

TEST_F(ValueLabelTest, EachLabelWritesItsOwnForm) {
    // Makes the reward 20, the number in the two reward rows.
    core->winReward._startOffset = 20;
    SceneObject& game = Make("Game");
    auto* db = game.Add<Tarn::Databases::GameProgressionDatabase>();
    auto* level = Make("Level").Add<Tarn::Gameplay::Level>();
    db->Money.SetValue(1234);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as their
        // argument.
        void (*make)(ValueLabelTest&);
        const char* text;
    };
    // Money loses its dollar sign as soon as a counting duration is set, even once the count is
    // over, whereas the reward keeps its prefix while counting.
    const Case cases[] = {
        {"money with the postfix", [](ValueLabelTest& t) { t.Label<Tarn::UI::MoneyLabel>(); }, "1234$"},
        {"money without it", [](ValueLabelTest& t) { t.Label<Tarn::UI::MoneyLabel>()._useDollarPostfix = false; },
         "1234"},
        {"money while counting",
         [](ValueLabelTest& t) { t.Label<Tarn::UI::MoneyLabel>()._numericAnimationDuration = 0.5f; }, "1234"},
        {"reward", [](ValueLabelTest& t) { t.Label<Tarn::UI::LevelRewardLabel>()._preText = "Reward: "; }, "Reward: 20"},
        {"reward while counting",
         [](ValueLabelTest& t) {
             auto& l = t.Label<Tarn::UI::LevelRewardLabel>();
             l._preText = "+";
             l._numericAnimationDuration = 0.5f;
         },
         "+20"},
        {"multiplier", [](ValueLabelTest& t) { t.Label<Tarn::LevelMultiplierLabel>(); }, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(*this);
        Enable();
        // Longer than the half-second counts, so the text compared is the final one.
        Run(1);
        EXPECT_EQ(text->text(), c.text);
        DestroyNow(holder);
    }
    Label<Tarn::LevelMultiplierLabel>();
    Enable();
    // No frame runs before the check: without a counting duration the text changes within
    // SetValue.
    level->RewardMultiplier.SetValue(1.5f);
    EXPECT_EQ(text->text(), "x1.5");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ValueLabelTest, MoneyCountsUpFromZeroInBareNumbers) {
    auto* db = Make("Game").Add<Tarn::Databases::GameProgressionDatabase>();
    db->Money.SetValue(1000);
    auto& label = Label<Tarn::UI::MoneyLabel>();
    label._numericAnimationDuration = 1;
    Enable();
    Run(0.5);
    // Half a second into a one-second count from 0 to 1000. stoi stops at the first character that
    // is no digit, so it would accept a trailing dollar sign; the search below is what rules that
    // out.
    const int shown = std::stoi(text->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1000);
    EXPECT_EQ(text->text().find('$'), std::string::npos);
}

// ---- counting ----

TEST_F(ValueLabelTest, OverlappingCountsBothWriteAndTheLastToEndWins) {
    auto& label = Label<FloatLabel>();
    label._numericAnimationDuration = 1;
    Enable();
    Run(0.5);
    label.value.SetValue(100);
    Run(0.5);
    // Drops the numbers written so far, so the ones that follow come from the time in which both
    // counts run.
    label.counted.clear();
    label.value.SetValue(150);  // 0 -> 100 is half way
    // The new target is taken over at once, and the second count starts from the previous target,
    // 100, not from the number on show.
    EXPECT_EQ(label.LastDesired(), 150);
    Run(0.25);
    bool first = false, second = false;
    // The ranges do not overlap: the first count stays below 100 for the next quarter second, the
    // second begins at 100.
    for (float v : label.counted) (v < 100 ? first : second) = true;
    EXPECT_TRUE(first) << "the count to 100 still writes";
    EXPECT_TRUE(second) << "the count from 100 to 150 writes";
    Run(1);
    EXPECT_EQ(text->text(), "150");
}

TEST_F(ValueLabelTest, TheDelayHoldsTheCountBackAndANegativeOneCountsAsNone) {
    struct Case {
        float delay;
        bool startedAfterAFrame;
        bool startedAfterHalfASecond;
    };
    // One frame is 0.05 s, so a delay of 0.3 s still holds the count back then, but no longer
    // after another half second. With -1 the count moves in the first frame.
    for (const Case& c : {Case{-1, true, true}, Case{0.3f, false, true}}) {
        SCOPED_TRACE(c.delay);
        auto& label = Label<FloatLabel>();
        label._numericAnimationDuration = 1;
        label._numericAnimationDelay = c.delay;
        Enable();
        Run(0.5);
        label.counted.clear();
        label.value.SetValue(100);
        Frames(1, kStep);
        // A written 0 is treated like no write, since a count that has not begun may still show
        // its start value.
        EXPECT_EQ(!label.counted.empty() && label.counted.back() > 0, c.startedAfterAFrame);
        Run(0.5);
        EXPECT_EQ(!label.counted.empty() && label.counted.back() > 0, c.startedAfterHalfASecond);
        DestroyNow(holder);
    }
}

TEST_F(ValueLabelTest, TheNextCountStartsFromTheLastEndEvenAfterADisable) {
    auto& label = Label<FloatLabel>();
    label._numericAnimationDuration = 1;
    Enable();
    label.value.SetValue(150);
    Run(1.5);
    holder->SetActive(false);
    // The value changes but the label is not subscribed, so the old text stays until the next
    // enable.
    label.value.SetValue(40);  // not heard while disabled
    EXPECT_EQ(text->text(), "150");
    label.counted.clear();
    Enable();  // redraws 40, counting down from 150
    Frames(1, kStep);
    ASSERT_FALSE(label.counted.empty());
    EXPECT_GT(label.counted.front(), 100);  // from 40 or 0 it could not pass 40
    Run(1.5);
    EXPECT_EQ(text->text(), "40");
}

TEST_F(ValueLabelTest, CountingAValueThatIsNoNumberRaisesAndKeepsTheText) {
    auto& label = Label<TextValueLabel>();
    label._numericAnimationDuration = 1;
    // Set before the enable, so the error comes from the label's first drawing.
    label.value.SetValue("a");
    Enable();
    EXPECT_EQ(log.Count(LogLevel::Exception, "If you want numeric animation, label also should be float or int!"), 1);
    EXPECT_EQ(text->text(), "before");
    // During the enable the error ended up in the log; here it passes through SetValue to the code
    // that changes the value.
    try {
        label.value.SetValue("b");
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "If you want numeric animation, label also should be float or int!");
    }
    EXPECT_EQ(text->text(), "before");
    // A negative duration switches counting off, and the same string value is then written
    // directly.
    label._numericAnimationDuration = -1;
    label.value.SetValue("c");
    EXPECT_EQ(text->text(), "c");
}

// ---- bad references and teardown ----

TEST_F(ValueLabelTest, WithoutALabelTheWriteFailsWithAnError) {
    auto& label = Label<FloatLabel>(false, true);
    Enable();
    EXPECT_EQ(log.Count(LogLevel::Error, "no text label"), 1);
    Run(0.5);
    label.value.SetValue(3);
    // The total since the start of the test: one error from the enable and one from this change.
    EXPECT_EQ(log.Count(LogLevel::Error, "no text label"), 2);
    EXPECT_TRUE(label.PunchTween().IsActive());  // the icon still bounces
}

TEST_F(ValueLabelTest, LabelsWithoutALevelLogOneErrorAndStayInert) {
    for (bool reward : {true, false}) {
        SCOPED_TRACE(reward ? "reward" : "multiplier");
        log.Clear();
        if (reward) Label<Tarn::UI::LevelRewardLabel>();
        else Label<Tarn::LevelMultiplierLabel>();
        Enable();
        Run(0.2);
        // Enabling again tries again and logs a second error; disabling and destroying add none,
        // which the total of two entries confirms.
        holder->SetActive(false);
        Enable();
        DestroyNow(holder);
        EXPECT_EQ(log.Count(LogLevel::Error, reward ? "LevelRewardLabel" : "LevelMultiplierLabel"), 2);  // one per enable
        EXPECT_EQ(int(log.Entries().size()), 2);
    }
}

TEST_F(ValueLabelTest, TeardownInEitherOrderIsClean) {
    for (bool ownerFirst : {true, false}) {
        SCOPED_TRACE(ownerFirst ? "owner first" : "label first");
        SceneObject& game = Make("Game");
        auto* db = game.Add<Tarn::Databases::GameProgressionDatabase>();
        SceneObject& levelObject = Make("Level");
        levelObject.Add<Tarn::Gameplay::Level>();
        // A Ptr compares equal to null once its object is gone, which the checks at the end rely
        // on.
        Ptr<Tarn::UI::MoneyLabel> money = &Label<Tarn::UI::MoneyLabel>();
        // The next Label() call overwrites holder, so the money label's object is kept here.
        SceneObject* moneyHolder = holder;
        Enable();
        Ptr<Tarn::LevelMultiplierLabel> multiplier = &Label<Tarn::LevelMultiplierLabel>();
        Enable();
        Run(0.2);
        if (ownerFirst) {
            // The database and the level go while both labels are still subscribed to their
            // values.
            DestroyNow(&game);
            DestroyNow(&levelObject);
            DestroyNow(moneyHolder);
            DestroyNow(holder);
        } else {
            // The value belongs to the database, which in this order outlives the labels, so the
            // reference stays valid for the change below.
            Tarn::Common::TrackableValue<int64_t>& value = db->Money;
            DestroyNow(moneyHolder);
            DestroyNow(holder);
            value.SetValue(77);  // heard by nobody
            DestroyNow(&game);
            DestroyNow(&levelObject);
        }
        // A few frames after the teardown, in which a subscription or tween left behind would show
        // up in the log.
        Run(0.2);
        EXPECT_EQ(money, nullptr);
        EXPECT_EQ(multiplier, nullptr);
        EXPECT_TRUE(log.Entries().empty());
    }
}

}  // namespace
}  // namespace ValueLabelTests
