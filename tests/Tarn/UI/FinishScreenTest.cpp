/*
 * Plays the end of a level with scripted taps: a claim button that pays the win reward, loader
 * buttons that leave the scene, and buttons that open a level by number. Input reaches the
 * component under test, the component credits the database or asks the scene loader to leave, and
 * the state machine's SceneLoading state shows the tests that the departure has begun. The claim
 * also listens for that state, so a reward not yet paid is credited on leaving. Tables that reuse
 * one application replace the state machine, the scene loader and the claim between cases, because
 * each remembers what has happened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UiText.h"
#include "Support/TempDir.h"
#include "Tarn/Animations/PunchAnimation.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/UI/BunchFlyingUIData.h"
#include "Tarn/UI/ClaimRewardOnClick.h"
#include "Tarn/UI/FinishScreenSceneLoader.h"
#include "Tarn/UI/FlyingUIIcon.h"
#include "Tarn/UI/FlyingUIPoolMember.h"
#include "Tarn/UI/FlyingUISpawnSettings.h"
#include "Tarn/UI/FlyingUISpawner.h"
#include "Tarn/UI/GoNextLevelOnClick.h"
#include "Tarn/UI/GoRecentLevelOnClick.h"
#include "Tarn/UI/LoadLevelOnClick.h"
#include "Tarn/UI/ReloadCurrentLevelOnClick.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/UiKitFixture.h"

namespace FinishTests {

// A loader that only counts its requests, to tell the base's guards from the scene loader's own.
class CountingLoader : public Tarn::FinishScreenSceneLoader {
public:
    int requests = 0;

protected:
    // Overrides the last step of a request, so a call counted here has already passed the base's
    // checks for input, repeats and swallowed releases.
    void LoadScene() override { ++requests; }
};

// Stands in for the game's match controller, which this layer knows only by its registered name
// (the game's own is linked here too, but none is made).
class GameController : public Engine::Component {
public:
    // Makes the method callable by its name, which is how code that does not know this type
    // reaches it.
    static void Reflect(Engine::TypeBuilder<GameController>& t) { t.Method("GiveMoneyLose", &GameController::GiveMoneyLose); }
    void GiveMoneyLose();
};

}  // namespace FinishTests
ENGINE_REGISTER(FinishTests::CountingLoader, Tarn::FinishScreenSceneLoader)
ENGINE_REGISTER(FinishTests::GameController, Engine::Component)

namespace FinishTests {

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;
using Tarn::ClaimRewardOnClick;
using Tarn::Core::SceneLoading;

namespace {

// Differs from the win reward of 20, so the amount alone tells which path has paid.
constexpr float kLoseMoney = 35;
// The first two points are the centres of the 100 by 100 buttons placed around them; the third
// lies outside both.
constexpr Vec2 kClaim{200, 200};
constexpr Vec2 kNext{200, 600};
constexpr Vec2 kElsewhere{600, 1000};

}  // namespace

void GameController::GiveMoneyLose() {
    auto* db = Facade::_db();
    // Credits at once, without waiting for a frame, so the money is there before the departure
    // that follows the call.
    db->Money.SetValue(db->Money.Value() + kLoseMoney);
}

namespace {

// The level's services, the HUD coin icon and the spawner, and a win window on the overlay
// canvas: a body of two images, a claim button and a next-level button. The scene loader waits
// long enough that a test sees the departure begin and the scene stay.
class FinishTest : public TarnTests::UiKitTest {
protected:
    static constexpr double kStep = 1.0 / 20;

    FinishTest() {
        // The longest loop below covers 400 frames of 0.05 s, or 20 s, so the scene is still there
        // when a test ends.
        core->nextLevelLoadDelay = 100;
        core->winReward._startOffset = 20;
        auto& look = core->flyingUISettings;
        look.animationsDuration = 0.5f;
        look.startScale = look.endScale = 1;

        auto& bunch = Assets::Add<Tarn::UI::BunchFlyingUIData>("Bunch");
        // Both ends of the range are equal, which makes the number of coins exact instead of
        // random.
        bunch.count = {4, 4};
        bunch.sizeUpAmplitude = {50, 60};
        // With the move durations below, the longest possible flight is 0.5 + 0.6 = 1.1 s, the
        // moment the timeline test expects the payment.
        bunch.sizeUpDuration = {0.3f, 0.5f};
        bunch.sizeUpScale = {1, 1};
        bunch.afterMoveDuration = {0.4f, 0.6f};
        bunch.afterMoveScale = {1, 1};
        core->defaultBunchData = &bunch;
        SceneObject& coin = Templates::Store().Create("Coin");
        auto& pool = Assets::Add<Tarn::PoolType>("Coins");
        pool.poolName = "Coins";
        pool.templateObject = coin.Add<Tarn::FlyingUIPoolMember>();
        pool.size = 4;
        auto& spawn = Assets::Add<Tarn::Gameplay::FlyingUISpawnSettings>("Spawn");
        spawn.templateObject = &pool;

        SceneObject& game = Make("Game");
        machine = game.Add<Tarn::Core::GameStateMachine>();
        game.Add<Tarn::Core::SceneLoader>();
        db = game.Add<Tarn::Databases::GameProgressionDatabase>();
        Make("Level").Add<Tarn::Gameplay::Level>();
        hub = Make("Hub").Add<Tarn::PoolHub>();
        // Created inactive so that the punch has its fields before it is first enabled; activated
        // once they are set.
        SceneObject& icon = Make("Icon", &canvas->transform(), false);
        icon.transform().SetPosition({600, 1200, 0});
        icon.Add<Tarn::FlyingUIIcon>();
        auto* punch = icon.Add<Tarn::PunchAnimation>();
        punch->_isPunchUI = true;
        punch->_playMode = Tarn::Animations::AnimationPlayMode::PlayByScript;
        icon.SetActive(true);
        Make("Spawner").Add<Tarn::FlyingUISpawner>()->_defaultSpawnSettings = &spawn;

        window = &Element("Window", {0, 0}, {720, 1280}).sceneObject();
        body = &Element("Body", {0, 0}, {720, 400}, &window->transform()).sceneObject();
        bodyImages[0] = body->Add<UiImage>();
        bodyImages[1] = &Image("Ribbon", {10, 10}, {100, 100}, &body->transform());
        Image("Hidden", {10, 10}, {100, 100}, &body->transform(), false);
        // Starts inactive, so finding it active later proves that the claim showed it.
        popup = &Element("Popup", {300, 300}, {100, 50}, &window->transform(), false).sceneObject();
        popupText = popup->Add<UiText>();
        // The button goes on first and the claim onto the same object, where the claim looks for
        // it.
        claim = Image("Claim", kClaim - Vec2{50, 50}, {100, 100}, &window->transform()).sceneObject().Add<Tarn::UI::TarnButton>()->sceneObject().Add<ClaimRewardOnClick>();
        claim->_isButton = true;
        claim->_isBunchEffect = true;
        claim->_body = body;
        // The bunch and the popup path have a field each. Both get the same object, so tests can
        // check `popup` whichever path runs.
        claim->_bunchPopup = popup;
        claim->_popupLabel = popupText;
        claim->_popup = popup;
        // Tests compare gains against this, so the balance the database starts with does not
        // matter.
        startMoney = db->Money.Value();
    }
    ~FinishTest() override { Time::SetScale(1); }

    // `at` is the button's centre. Call it before the frame in which the loader should start,
    // since its fields are set after it is added.
    template <class T>
    T& Loader(Vec2 at = kNext, bool isButton = true) {
        SceneObject& o = Image("Loader", at - Vec2{50, 50}, {100, 100}, &window->transform()).sceneObject();
        o.Add<Tarn::UI::TarnButton>();
        T& loader = *o.Add<T>();
        loader._isButton = isButton;
        return loader;
    }

    float Money() const { return db->Money.Value() - startMoney; }
    // Stays true once the state has been entered, which is why tables have to replace the machine
    // before the next case.
    bool Leaving() const { return machine->Was<SceneLoading>(); }
    int CoinsOut() const {
        int n = 0;
        // Pooled coins are direct children of the hub and rest inactive, so the active ones are
        // those in flight.
        for (Transform* c : hub->transform().children()) n += c->sceneObject().IsActiveSelf() ? 1 : 0;
        return n;
    }
    // Game time since `start`, to the frame.
    double Since(double start) const { return Time::NowPrecise() - start; }

    Tarn::Core::GameStateMachine* machine = nullptr;
    Tarn::Databases::GameProgressionDatabase* db = nullptr;
    Tarn::PoolHub* hub = nullptr;
    SceneObject* window = nullptr;
    SceneObject* body = nullptr;
    UiGraphic* bodyImages[2] = {};
    SceneObject* popup = nullptr;
    UiText* popupText = nullptr;
    ClaimRewardOnClick* claim = nullptr;
    float startMoney = 0;
};

// ---- claiming ----

TEST_F(FinishTest, OnePressOrClickClaimsOnceAndPaysOnce) {
    struct Case {
        const char* name;
        bool isButton;
        void (*input)(InputScript&);
        bool claims;
    };
    const Case cases[] = {
        {"double tap on the button", true,
         [](InputScript& s) { s.Click(kClaim).Wait(2).Click(kClaim).Wait(2).Click(kClaim); }, true},
        {"press elsewhere with the button path", true, [](InputScript& s) { s.Click(kElsewhere); }, false},
        {"press anywhere without the button path", false, [](InputScript& s) { s.Press(kElsewhere).Wait(2).Release(); },
         true},
        {"double tap anywhere", false, [](InputScript& s) { s.Click(kElsewhere).Wait(2).Click(kClaim); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        claim->_isButton = c.isButton;
        claim->_isBunchEffect = false;  // the popup: the reload starts at once, the credit with it
        // Lets the claim start and subscribe before any input arrives.
        Frames(1);
        c.input(script());
        Frames(20);
        EXPECT_EQ(claim->IsClaimed(), c.claims);
        // A second payment would read 40, so the repeated taps are checked by the amount as well
        // as by the count of departures.
        EXPECT_EQ(Money(), c.claims ? 20 : 0);
        EXPECT_EQ(machine->Count<SceneLoading>(), c.claims ? 1 : 0);
        // Reset for the next case: a fresh claim component on the same button.
        SceneObject& o = claim->sceneObject();
        DestroyNow(claim);
        claim = o.Add<ClaimRewardOnClick>();
        // The new claim gets no `_popup` object, only the label, so the later cases also show that
        // this path pays without one.
        claim->_popupLabel = popupText;
        // A claim has left its mark on the machine and set the scene loader waiting; both are made
        // anew so that the next count starts at 0. A case without a claim changed neither.
        if (c.claims) {
            SceneObject& g = machine->sceneObject();
            DestroyNow(machine);
            machine = g.Add<Tarn::Core::GameStateMachine>();
            DestroyNow(g.Get<Tarn::Core::SceneLoader>());
            g.Add<Tarn::Core::SceneLoader>();
        }
        startMoney = db->Money.Value();
    }
}

TEST_F(FinishTest, WithoutTheButtonPathTheButtonsOwnClickDoesNothing) {
    claim->_isButton = false;
    Frames(1);
    // Raises the event directly. A real tap would end in a release, which without the button path
    // claims by itself and would hide whether the button was heard.
    claim->Button()->Clicked.runtime.Raise();
    Frames(2);
    EXPECT_FALSE(claim->IsClaimed());
    EXPECT_EQ(Money(), 0);
}

class ClaimTimelineTest : public FinishTest, public ::testing::WithParamInterface<float> {};

TEST_P(ClaimTimelineTest, TheBunchHidesTheBodyPaysWhenTheLongestFlightLandsThenReloads) {
    // Set before anything starts, so every wait runs at the tested speed. At 0.5 a frame of 0.05 s
    // advances the game clock by 0.025 s.
    Time::SetScale(GetParam());
    Frames(1);
    script().Click(kClaim);
    double start = -1;
    // The scripted tap takes a few frames, so the clock is read after each one and `start` ends up
    // as the time of the frame that claimed.
    while (!claim->IsClaimed()) {
        Frames(1, kStep);
        start = Time::NowPrecise();
    }
    // The coins and the hidden body belong to the frame of the claim itself, so they are checked
    // before another frame runs.
    EXPECT_EQ(CoinsOut(), 4);
    for (UiGraphic* g : bodyImages) EXPECT_EQ(g->color().a, 0) << g->sceneObject().name();
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_EQ(popupText->text(), "+20");

    double paidAt = -1, leftAt = -1;
    // At half speed 200 frames are 5 s of game time, well past the expected 1.6 s. A moment that
    // never comes leaves -1 and fails below.
    for (int i = 0; i < 200 && leftAt < 0; ++i) {
        Frames(1, kStep);
        if (paidAt < 0 && Money() != 0) paidAt = Since(start);
        if (leftAt < 0 && Leaving()) leftAt = Since(start);
    }
    const double frame = kStep * GetParam();
    EXPECT_NEAR(paidAt, 1.1, frame);  // 0.5 + 0.6 s: the longest flight the bunch allows
    // Half a second after the payment. The tiny addition absorbs rounding, since 0.05 has no exact
    // binary form.
    EXPECT_NEAR(leftAt, 1.6, frame + 1e-6);
    EXPECT_EQ(Money(), 20);
}

TEST_P(ClaimTimelineTest, ThePopupWithTheClaimAnimationPaysAtThreeTenthsAndLeavesAtTwoAndAThird) {
    Time::SetScale(GetParam());
    claim->_isBunchEffect = false;
    claim->_showClaimAnimation = true;
    Frames(1);
    script().Click(kClaim);
    double start = -1;
    while (!claim->IsClaimed()) {
        Frames(1, kStep);
        start = Time::NowPrecise();
    }
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_EQ(popupText->text(), "+20");
    for (UiGraphic* g : bodyImages) EXPECT_EQ(g->color().a, 0);
    // The popup path must throw no coins, although the pool and the bunch data are set up.
    EXPECT_EQ(CoinsOut(), 0);

    double paidAt = -1, leftAt = -1;
    for (int i = 0; i < 400 && leftAt < 0; ++i) {
        Frames(1, kStep);
        if (paidAt < 0 && Money() != 0) paidAt = Since(start);
        if (leftAt < 0 && Leaving()) leftAt = Since(start);
    }
    const double frame = kStep * GetParam();
    EXPECT_NEAR(paidAt, 0.3, frame + 1e-6);
    // Two seconds after the payment at 0.3 s, again in game time.
    EXPECT_NEAR(leftAt, 2.3, frame + 1e-6);
    EXPECT_EQ(Money(), 20);
}

// The expected times are the same at both speeds, which shows that the waits follow the game clock
// and not real time.
INSTANTIATE_TEST_SUITE_P(TimeScales, ClaimTimelineTest, ::testing::Values(1.0f, 0.5f));

TEST_F(FinishTest, ThePopupWithoutTheClaimAnimationLeavesAtOnceAndPaysWithTheDeparture) {
    claim->_isBunchEffect = false;
    Frames(1);
    int paidWhileLeaving = 0;
    // Handlers run in the order they were added, and the claim has subscribed during the frame
    // above. This one therefore sees the balance after the claim's own handler.
    machine->On<SceneLoading>([&] { paidWhileLeaving = int(Money()); }, nullptr);
    script().Click(kClaim);
    Frames(3);
    ASSERT_TRUE(claim->IsClaimed());
    EXPECT_TRUE(Leaving());
    EXPECT_EQ(paidWhileLeaving, 20);  // the claim's own subscription ran first
    EXPECT_EQ(Money(), 20);
    for (UiGraphic* g : bodyImages) EXPECT_EQ(g->color().a, 1);  // nothing hidden without the animation
}

TEST_F(FinishTest, LeavingThroughALoaderAfterTheWindowWasShownPaysTheRewardOnce) {
    auto& next = Loader<Tarn::UI::GoNextLevelOnClick>();
    Frames(1);
    script().Click(kNext);
    Frames(3);
    EXPECT_TRUE(Leaving());
    // Claimed and rewarded are separate: the player never pressed the claim, yet the departure
    // paid it. The direct call below must then find nothing left to pay.
    EXPECT_FALSE(claim->IsClaimed());
    EXPECT_TRUE(claim->IsRewarded());
    EXPECT_EQ(Money(), 20);
    claim->ApplyRewardIfNeeded();
    EXPECT_EQ(Money(), 20);
    EXPECT_TRUE(next.Was());
}

TEST_F(FinishTest, AClaimMissingItsReferenceStopsWithAnErrorAndStillPaysOnLeaving) {
    struct Case {
        const char* name;
        bool bunch;
    };
    for (const Case& c : {Case{"bunch without _body", true}, Case{"popup without _popupLabel", false}}) {
        SCOPED_TRACE(c.name);
        log.Clear();
        claim->_isBunchEffect = c.bunch;
        // Both references are cleared in both cases; the chosen path decides which one is missed
        // first and named in the log.
        claim->_body = nullptr;
        claim->_popupLabel = nullptr;
        Frames(1);
        claim->Claim();
        // The claim counts as made even though it stopped, so a further press would not start it
        // again.
        EXPECT_TRUE(claim->IsClaimed());
        EXPECT_EQ(log.Count(LogLevel::Exception, c.bunch ? "_body" : "_popupLabel"), 1);
        // Three seconds, longer than either path needs to leave (1.6 s and 2.3 s), so a claim that
        // carried on regardless would be noticed.
        Frames(60, kStep);
        EXPECT_FALSE(Leaving());
        EXPECT_EQ(Money(), 0);
        EXPECT_EQ(CoinsOut(), 0);
        // No frame runs between this call and the check, so the credit has to come from the
        // departure itself.
        Facade::_sceneLoader()->ReloadCurrentScene();
        EXPECT_EQ(Money(), 20);
        // Next case: fresh services and claim.
        SceneObject& g = machine->sceneObject();
        DestroyNow(machine);
        machine = g.Add<Tarn::Core::GameStateMachine>();
        DestroyNow(g.Get<Tarn::Core::SceneLoader>());
        g.Add<Tarn::Core::SceneLoader>();
        SceneObject& o = claim->sceneObject();
        DestroyNow(claim);
        claim = o.Add<ClaimRewardOnClick>();
        startMoney = db->Money.Value();
    }
}

TEST_F(FinishTest, ADestroyedClaimIsSkippedByTheDeparture) {
    claim->_isBunchEffect = false;
    claim->_showClaimAnimation = true;
    Frames(1);
    claim->Claim();
    Frames(2);
    // Only two short frames have passed since the claim, well before its payment at 0.3 s, so the
    // reward is still open when the object goes.
    Destroy(&claim->sceneObject());
    Frames(80, kStep);  // past the claim's waits
    EXPECT_FALSE(Leaving());
    Facade::_sceneLoader()->ReloadCurrentScene();
    // Neither the claim's pending waits nor its subscription may act once it is destroyed, and the
    // empty log shows that neither tried to.
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

// ---- finish-screen loaders ----

struct LoaderCase {
    const char* name;
    bool isButton;
    bool claimFirst;  // the player presses the claim button first (a claim that never leaves)
    void (*input)(InputScript&);
    int requests;
};

class LoaderTest : public FinishTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderTest, RequestsOnceForTheRightInput) {
    const LoaderCase& c = GetParam();
    claim->_isBunchEffect = true;
    claim->_body = nullptr;  // the claim stops at once: only the loader can leave
    auto& loader = Loader<CountingLoader>(kNext, c.isButton);
    Frames(1);
    if (c.claimFirst) {
        script().Click(kClaim);
        Frames(4);
        // The tap that made the claim also ends in a release; the loader must not take it as its
        // own, hence no request yet.
        ASSERT_TRUE(claim->IsClaimed());
        EXPECT_EQ(loader.requests, 0);
    }
    c.input(script());
    Frames(6);
    EXPECT_EQ(loader.requests, c.requests);
    EXPECT_EQ(loader.Was(), c.requests > 0);
}

// Without the button path a release anywhere asks for the scene, and the one that ends a claim is
// ignored. With it only clicks on the loader count, so after a claim one click gives 0 requests
// and two give 1. More input after a request adds nothing. The last argument turns each case's
// name into its test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderTest,
    ::testing::Values(
        LoaderCase{"ReleaseAnywhere", false, false, [](InputScript& s) { s.Click(kElsewhere); }, 1},
        LoaderCase{"ReleaseAnywhereWithTheButtonPath", true, false, [](InputScript& s) { s.Click(kElsewhere); }, 0},
        LoaderCase{"ClickWithTheButtonPath", true, false, [](InputScript& s) { s.Click(kNext); }, 1},
        // The click and the release anywhere fall in the same frame.
        LoaderCase{"ClickCountsOnceWithoutTheButtonPath", false, false, [](InputScript& s) { s.Click(kNext); }, 1},
        LoaderCase{"RepeatedClicks", true, false,
                   [](InputScript& s) { s.Click(kNext).Wait(2).Click(kNext); }, 1},
        LoaderCase{"TheReleaseEndingAClaimIsSwallowedTheNextLoads", false, true,
                   [](InputScript& s) { s.Click(kElsewhere); }, 1},
        LoaderCase{"OnlyOneReleaseIsSwallowed", false, true,
                   [](InputScript& s) { s.Click(kElsewhere).Wait(2).Click(kElsewhere); }, 1},
        // As specified: with the button path the claim's release is no click, so the player's
        // first click on the loader is the one swallowed.
        LoaderCase{"WithTheButtonPathTheFirstClickIsSwallowed", true, true,
                   [](InputScript& s) { s.Click(kNext); }, 0},
        LoaderCase{"WithTheButtonPathTheSecondClickLoads", true, true,
                   [](InputScript& s) { s.Click(kNext).Wait(2).Click(kNext); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishTest, TheRetryPaysTheLoseMoneyBeforeLeavingAndNextLevelPaysNothing) {
    struct Case {
        const char* name;
        bool retry;
        bool controller;
        float money;
        int errors;
    };
    const Case cases[] = {
        {"retry", true, true, kLoseMoney, 0},
        {"retry without a match controller", true, false, 0, 1},
        {"next level", false, true, 0, 0},
    };
    DestroyNow(&claim->sceneObject());  // a lose window has no claim
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        SceneObject* controller = c.controller ? &Make("Controller") : nullptr;
        if (controller) controller->Add<GameController>();
        // The two branches have different pointer types; casting one to the common base gives the
        // expression a single type.
        Tarn::FinishScreenSceneLoader* loader = c.retry
            ? static_cast<Tarn::FinishScreenSceneLoader*>(&Loader<Tarn::UI::ReloadCurrentLevelOnClick>())
            : &Loader<Tarn::UI::GoNextLevelOnClick>();
        // Tells a handler that never ran (-1) from a departure that paid nothing (0).
        float paidBeforeLeaving = -1;
        // Captures a variable of this round by reference. The machine is destroyed before the
        // round ends, and the handler goes with it.
        machine->On<SceneLoading>([&] { paidBeforeLeaving = Money(); }, nullptr);
        Frames(1);
        script().Click(kNext);
        Frames(4);
        EXPECT_TRUE(Leaving());
        EXPECT_EQ(paidBeforeLeaving, c.money);
        EXPECT_EQ(Money(), c.money);
        // A missing controller costs one error and the money, but the retry still leaves the
        // scene.
        EXPECT_EQ(log.Count(LogLevel::Error, "GameController"), c.errors);
        EXPECT_EQ(int(log.Entries().size()), c.errors);

        // The next round puts its loader in the same place, so this one has to go first or two
        // would share the tap.
        DestroyNow(&loader->sceneObject());
        if (controller) DestroyNow(controller);
        SceneObject& g = machine->sceneObject();
        DestroyNow(machine);
        machine = g.Add<Tarn::Core::GameStateMachine>();
        DestroyNow(g.Get<Tarn::Core::SceneLoader>());
        g.Add<Tarn::Core::SceneLoader>();
        startMoney = db->Money.Value();
    }
}

// ---- loading a level by number ----

class LevelByNumberTest : public TarnTests::UiKitTest {
protected:
    LevelByNumberTest() {
        const char* level = R"({"objects": [{"name": "Game", "components": [{"$type": "Tarn.Core.SceneLoader"},
            {"$type": "Tarn.Databases.GameProgressionDatabase"}]}]})";
        dir.Write("Scenes/Boot.json", level);
        dir.Write("Scenes/Level_1.json", level);
        dir.Write("Scenes/Level_2.json", level);
        // Level_2 is listed before Level_1, so a loader that took the level number as a position
        // in this list would open the wrong scene.
        dir.Write("build.json", R"({"scenes": ["Boot", "Level_2", "Level_1"]})");
        // The files are written first, then the folder is set, then the build list is read from
        // it.
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
    }
    ~LevelByNumberTest() override {
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

TEST_F(LevelByNumberTest, ButtonsLoadTheirLevelWithTheLoadersCorrections) {
    struct Case {
        const char* name;
        bool recent;
        int number;  // levelNumber, or the stored LastSceneNumber (0: a fresh install)
        const char* scene;
        const char* error;
    };
    // The fresh install has to come first: Restart keeps the data folder, so a number stored by an
    // earlier case would still be there. With two levels, 7 and 3 are too high and 0 is too low,
    // and each falls back to level 1.
    const Case cases[] = {
        {"recent on a fresh install", true, 0, "Level_1", nullptr},
        {"recent level 2", true, 2, "Level_2", nullptr},
        {"recent out of range", true, 7, "Level_1", "more than count of levels"},
        {"level 2", false, 2, "Level_2", nullptr},
        {"level 0", false, 0, "Level_1", "less than 1"},
        {"level 3", false, 3, "Level_1", "more than count of levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        log.Clear();
        Scenes::Load("Boot");
        Frames(1);
        // The previous canvas went with the old application, and it is made after Boot is loaded
        // so that it belongs to the new scene.
        canvas = Make("Canvas").Add<Canvas>();
        auto* db = Facade::_db();
        // Left unwritten for 0, so that the button meets a store without the value.
        if (c.recent && c.number > 0) db->LastSceneNumber.SetValue(c.number);
        SceneObject& b = Image("Button", {100, 100}, {200, 200}).sceneObject();
        b.Add<Tarn::UI::TarnButton>();
        if (c.recent) b.Add<Tarn::UI::GoRecentLevelOnClick>();
        else b.Add<Tarn::UI::LoadLevelOnClick>()->levelNumber = c.number;
        Frames(1);
        script().Click(kInside);
        Frames(4);
        EXPECT_EQ(scene().name(), c.scene);
        // A corrected number is reported exactly once, while a valid one must leave the log empty.
        if (c.error) EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        else EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    }
}

}  // namespace
}  // namespace FinishTests
