/*
 * Checks when labels redraw, what level and frame-rate labels show, and how phrase labels pick
 * their text. The timing tests use label subclasses whose GetText writes the game time into a
 * vector owned by the running fixture, reached through one file-wide pointer. Each test builds a
 * label on a canvas, sets its public fields, and then steps frames, since drawing happens in the
 * frames and not on creation. Phrase tests use their own fixture and compare the texts of the
 * components and the logged exceptions.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/WorldText.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/UI/FPSLabel.h"
#include "Tarn/UI/LevelLabel.h"
#include "Tarn/UI/RandomPhraseLabel.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;

namespace {

// Game times of the redraws of a label, whatever the label.
std::vector<float>* redraws = nullptr;
// Does nothing while no LabelTest fixture is alive, because the pointer is then null.
void NoteRedraw() {
    if (redraws) redraws->push_back(Time::Now());
}

class RatedLabel : public Tarn::UI::LabelBase {
public:
    // The negative default redraws on each frame, as the Base row of the table expects; 0 leaves
    // only the first-frame draw.
    float rate = -1;
    float start = 0;

protected:
    float UpdateRate() const override { return rate; }
    float StartRate() const override { return start; }
    std::string GetText() override {
        NoteRedraw();
        return "x";
    }
};

class ProbeFPSLabel : public Tarn::UI::FPSLabel {
protected:
    // Notes the time first and then asks the real label, so the probe changes neither text nor
    // rate. The qualified call is needed, as a plain GetText() would call this override again
    // without end.
    std::string GetText() override {
        NoteRedraw();
        return FPSLabel::GetText();
    }
};

class ProbeLevelLabel : public Tarn::UI::LevelLabel {
protected:
    std::string GetText() override {
        NoteRedraw();
        return LevelLabel::GetText();
    }
};

}  // namespace

ENGINE_REGISTER(RatedLabel, Tarn::UI::LabelBase)
ENGINE_REGISTER(ProbeFPSLabel, Tarn::UI::FPSLabel)
ENGINE_REGISTER(ProbeLevelLabel, Tarn::UI::LevelLabel)

namespace {

class LabelTest : public TarnTests::UiKitTest {
protected:
    // The pointer is valid exactly as long as the fixture: it is cleared in the destructor body,
    // before the vector it points to is destroyed.
    LabelTest() { redraws = &times; }
    ~LabelTest() override { redraws = nullptr; }

    template <class T>
    T& Label(const std::string& preText = {}) {
        // The text and prefix are assigned after the label is added but before a frame runs, which
        // is early enough for the first draw.
        auto& o = Make("Label", &canvas->transform());
        auto* text = o.Add<UiText>();
        auto* label = o.Add<T>();
        label->_label = text;
        label->_preText = preText;
        return *label;
    }
    std::string TextOf(const Tarn::UI::LabelBase& label) { return label.Get<UiText>()->text(); }

    std::vector<float> times;
};

// One row of the rate table. The name becomes the suffix of the test name, so it must be unique
// and hold only characters that are valid there.
struct RateCase {
    const char* name;
    std::function<Tarn::UI::LabelBase&(LabelTest&)> make;
    // Redraw times relative to the first frame, over 0.9 s of 10 ms frames.
    std::vector<float> expected;
};

class LabelRateTest : public LabelTest, public ::testing::WithParamInterface<RateCase> {
public:
    // Label is protected in the base fixture, and the table's lambdas are not members, so this
    // public wrapper lets them in. They receive a LabelTest& and cast it down, which holds because
    // the test body passes a LabelRateTest.
    template <class T>
    T& MakeLabel() {
        return Label<T>();
    }
};

TEST_P(LabelRateTest, RedrawsOnTheFirstFrameAndThenAtItsRate) {
    GetParam().make(*this);
    Frames(1, 0.01);
    // The first frame runs alone so that its time can serve as zero for the later ones.
    const float first = Time::Now();
    Frames(89, 0.01);
    std::vector<float> relative;
    for (float t : times) relative.push_back(t - first);
    const std::vector<float>& expected = GetParam().expected;
    // Must stop the test on a mismatch, since the loop below indexes both vectors with the same
    // counter.
    ASSERT_EQ(relative.size(), expected.size());
    // The tolerance of 2 ms absorbs float error yet stays well under the 10 ms frame, so a draw
    // that is one frame off still fails.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(relative[i], expected[i], 0.002f) << i;
}

std::vector<float> EveryFrame() {
    // Twice in the first frame: the first-frame draw and that frame's own.
    std::vector<float> t{0};
    // Ninety entries, 0 to 0.89, match the 1 + 89 frames of the test; with the leading zero that
    // makes 91 draws.
    for (int i = 0; i < 90; ++i) t.push_back(i * 0.01f);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelRateTest,
    ::testing::Values(
        RateCase{"Base", [](LabelTest& t) -> Tarn::UI::LabelBase& { return static_cast<LabelRateTest&>(t).MakeLabel<RatedLabel>(); },
                 EveryFrame()},
        RateCase{"Zero",
                 [](LabelTest& t) -> Tarn::UI::LabelBase& {
                     auto& l = static_cast<LabelRateTest&>(t).MakeLabel<RatedLabel>();
                     l.rate = 0;
                     return l;
                 },
                 {0}},
        RateCase{"Delayed",
                 [](LabelTest& t) -> Tarn::UI::LabelBase& {
                     // The first frame draws at 0, the repetition starts at 0.3, and the next draw
                     // comes at 0.3 + 0.5 = 0.8. The one after, at 1.3, lies beyond the 0.9 s.
                     auto& l = static_cast<LabelRateTest&>(t).MakeLabel<RatedLabel>();
                     l.rate = 0.5f;
                     l.start = 0.3f;
                     return l;
                 },
                 {0, 0.3f, 0.8f}},
        // The repetition starts at once, so the first frame draws twice.
        RateCase{"FPSLabel", [](LabelTest& t) -> Tarn::UI::LabelBase& { return static_cast<LabelRateTest&>(t).MakeLabel<ProbeFPSLabel>(); },
                 {0, 0, 0.25f, 0.5f, 0.75f}},
        RateCase{"LevelLabel", [](LabelTest& t) -> Tarn::UI::LabelBase& { return static_cast<LabelRateTest&>(t).MakeLabel<ProbeLevelLabel>(); },
                 {0, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, LevelLabelShowsTheLevelBeingPlayed) {
    auto* db = Make("Database").Add<Tarn::Databases::GameProgressionDatabase>();
    auto& label = Label<Tarn::UI::LevelLabel>("Level ");
    Frames(1);
    EXPECT_EQ(TextOf(label), "Level 1");
    // The label shows the passed levels plus one: 6 passed gives 7, just as the untouched database
    // gives 1.
    db->PassedLevels.SetValue(6);
    Frames(12);  // past the second draw
    EXPECT_EQ(TextOf(label), "Level 7");
}

TEST_F(LabelTest, FPSLabelShowsTheRateOfTheRealFrame) {
    struct Case {
        double frame;
        float scale;
        const char* text;
    };
    // The text is the rounded inverse of the frame time: 1 / 0.0167 is about 59.9 and shows 60,
    // while 1 / 0.4 = 2.5 shows 2. A frame of zero length shows 0 instead of dividing by it.
    const Case cases[] = {
        {1.0 / 60, 1, "60"}, {0.0167, 1, "60"}, {0.02, 1, "50"}, {0.4, 1, "2"},
        // Paused: the scaled frame lasts 0 s, the real one does not.
        {0.0167, 0, "60"},
        {0, 1, "0"}, {0, 0, "0"},
    };
    for (const Case& c : cases) {
        Time::SetScale(c.scale);
        // A new label for each case makes the first-frame draw show that case's frame, with no
        // wait for the next repetition.
        auto& label = Label<Tarn::UI::FPSLabel>("fps ");
        app->Tick(c.frame);
        EXPECT_EQ(TextOf(label), std::string("fps ") + c.text) << c.frame << " at scale " << c.scale;
        DestroyNow(&label.sceneObject());
    }
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetScale(1);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(LabelTest, ALabelWithoutATextDrawsNothingAndRaisesNothing) {
    auto* label = Make("Bare", &canvas->transform()).Add<RatedLabel>();
    Frames(3);
    // The label's rate asks for a draw on each frame, so an empty journal means that GetText was
    // not even called.
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
    // A world-space text serves as well as a UI text.
    auto* world = label->sceneObject().Add<WorldText>();
    label->_label = world;
    label->_preText = "world: ";
    Frames(1);
    EXPECT_EQ(world->text(), "world: x");
}

// ---- random phrases ----------------------------------------------------------------------------

class RandomPhraseLabelTest : public TarnTests::UiKitTest {
protected:
    // The texts start as "authored", so a label that drew no phrase can be told from one that did.
    // The phrases are set before the first frame, when the pick is made.
    Tarn::UI::RandomPhraseLabel& Phrases(std::vector<std::string> phrases, bool ui, bool world) {
        auto& o = Make("Phrase", &canvas->transform());
        if (ui) o.Add<UiText>()->SetText("authored");
        if (world) o.Add<WorldText>()->SetText("authored");
        auto* label = o.Add<Tarn::UI::RandomPhraseLabel>();
        label->_phrases = std::move(phrases);
        return *label;
    }
};

TEST_F(RandomPhraseLabelTest, EachLabelDrawsItsOwnPhraseUniformly) {
    // A fixed seed makes the counts the same on every run.
    Random::Seed(7);
    const std::vector<std::string> phrases{"Nice!", "Great!", "Superb!"};
    std::map<std::string, int> counts;
    int differing = 0;
    // In batches, so that the slots of the object table are reused rather than grown.
    for (int batch = 0; batch < 5; ++batch) {
        std::vector<Tarn::UI::RandomPhraseLabel*> labels;
        for (int i = 0; i < 100; ++i) labels.push_back(&Phrases(phrases, true, true));
        Frames(1);
        for (auto* l : labels) {
            // These refer to strings inside the components, so they are read before the object is
            // destroyed at the end of the loop body.
            const std::string& ui = l->Get<UiText>()->text();
            const std::string& world = l->Get<WorldText>()->text();
            ++counts[ui];
            ++counts[world];
            differing += ui != world;
            DestroyNow(&l->sceneObject());
        }
    }
    // Exactly three distinct texts also proves that no component kept "authored".
    ASSERT_EQ(counts.size(), 3u);
    // 1000 draws: about 333 each, the first and last as likely as the middle one (a pick that
    // gave the ends half the weight would give 250, 500, 250).
    for (const auto& p : phrases) EXPECT_NEAR(counts[p], 333, 60) << p;
    // 500 labels times 2/3 gives 333. The standard deviation is about 10.5, so 45 is a little over
    // four of them.
    EXPECT_NEAR(differing, 333, 45);  // two separate draws differ two times in three
}

TEST_F(RandomPhraseLabelTest, AWorldTextAloneGetsAPhrase) {
    auto& label = Phrases({"Only"}, false, true);
    Frames(1);
    EXPECT_EQ(label.Get<WorldText>()->text(), "Only");
}

TEST_F(RandomPhraseLabelTest, BadInputRaisesAndKeepsTheAuthoredText) {
    struct Case {
        std::vector<std::string> phrases;
        bool ui, world;
        const char* message;
    };
    // The first row has a phrase but no text to put it in; the others have texts but nothing to
    // pick. With both texts present an empty list still raises only once.
    const Case cases[] = {
        {{"a"}, false, false, "text wanted to have default font"},
        {{}, true, true, "You trying to get random element from null or empty array!"},
        {{}, false, true, "You trying to get random element from null or empty array!"},
    };
    for (const Case& c : cases) {
        // Cleared before the label is made, so the count covers this case alone.
        log.Clear();
        auto& label = Phrases(c.phrases, c.ui, c.world);
        Frames(1);
        EXPECT_EQ(log.Count(LogLevel::Exception, c.message), 1) << c.message;
        if (c.ui) {
            EXPECT_EQ(label.Get<UiText>()->text(), "authored");
        }
        if (c.world) {
            EXPECT_EQ(label.Get<WorldText>()->text(), "authored");
        }
        DestroyNow(&label.sceneObject());
    }
}

}  // namespace
