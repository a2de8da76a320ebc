/*
 * Checks how FlyingUISpawner sends pooled coins to the HUD icon: bursts that are purely visual,
 * single flights that pay on landing or after a delay, calls that fail, and credits still open
 * when a scene is left. FlyingTest builds its scene in code: its constructor prepares assets and
 * settings, a test adjusts them, Build makes the scene objects, and Run steps frames of fixed
 * length so that expected times can be worked out by hand. SceneExitTest loads its scene from
 * files instead, because a reload has to build it a second time. Coin counts, haptic limits,
 * random numbers and the time scale are static, so they are reset between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Services/LocalHaptics.h"
#include "Engine/Services/Services.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/TempDir.h"
#include "Tarn/Animations/PunchAnimation.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolMember.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/UI/BunchFlyingUIData.h"
#include "Tarn/UI/FlyingUIIcon.h"
#include "Tarn/UI/FlyingUIPoolMember.h"
#include "Tarn/UI/FlyingUISpawnSettings.h"
#include "Tarn/UI/FlyingUISpawner.h"
#include "Tarn/Utilities/TarnHaptic.h"

namespace FlyingTests {

// A coin that counts how often its pool hands it out, so a test can tell how many coins a call took.
class CountedCoin : public Tarn::FlyingUIPoolMember {
public:
    // Shared by all coins of the process, so it has to be zeroed before a test counts. It counts
    // hand-outs, not objects: one coin taken twice adds 2.
    static inline int spawned = 0;
    void OnSpawn() override { ++spawned; }
};

}  // namespace FlyingTests
ENGINE_REGISTER(FlyingTests::CountedCoin, Tarn::FlyingUIPoolMember)

namespace FlyingTests {
namespace {

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;
using Tarn::FlyingUIIcon;
using Tarn::FlyingUISpawner;
using Tarn::Gameplay::FlyingUISpawnSettings;
using Tarn::UI::BunchFlyingUIData;

constexpr Vec3 kIcon{600, 1200, 0};
// Differs from 1 so that a punch which returned the icon to unit scale instead of its own resting
// scale would be noticed.
constexpr Vec3 kIconScale{2, 2, 2};

// Compares axis by axis without ending the test, so one wrong coin still lets the remaining coins
// be checked and named through what.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A scene with a progression database, a pool hub, a camera, the HUD coin icon with its punch
// animation and the spawner, built in code. Frames of 1/16 s add up exactly.
class FlyingTest : public TarnTests::TarnStorageTest {
public:
    static constexpr double kStep = 1.0 / 16;

    // Sets up everything that does not need a scene. Tests change these values afterwards, and
    // those that change a pool's size or growth do so before calling Build.
    FlyingTest() {
        CountedCoin::spawned = 0;
        Tarn::TarnHaptic::ResetLastTime();
        Random::Seed(4242);

        // Has to be a reference, as a copy would leave the settings in core untouched.
        auto& look = core->flyingUISettings;
        // Longer than the 0.5 s flight, so money paid on landing and money paid after the delay
        // show up at different moments.
        look.updateMoneyDbDelay = 1;
        look.startScale = 0.5f;
        look.endScale = 1.5f;
        look.animationsDuration = 0.5f;
        // With linear easing a coin's place follows directly from the elapsed share of its flight,
        // which the test of a reused coin relies on.
        look.animationEase = Tweening::Ease::Linear;
        look.rainAmplitude = {-300, -200};

        bunch = &Assets::Add<BunchFlyingUIData>("Bunch");
        // Equal bounds fix the number of coins, while the durations below stay random within their
        // ranges.
        bunch->count = {3, 3};
        bunch->sizeUpAmplitude = {80, 120};
        bunch->sizeUpDuration = {0.3f, 0.5f};
        bunch->sizeUpScale = {1.5f, 2};
        bunch->afterMoveDuration = {0.4f, 0.6f};
        bunch->afterMoveScale = {0.6f, 0.8f};
        bunch->hapticAmplitude = 90;
        bunch->hapticDuration = 20;
        core->defaultBunchData = bunch;

        SceneObject& coin = Templates::Store().Create("Coin");
        coins = &Type("Coins", coin.Add<CountedCoin>(), 4);
        spawn = &Settings("Spawn");
        spawn->templateObject = coins;
    }
    // The time scale outlives the fixture. A test that left it at 0 or 0.5 would slow down
    // whichever test ran next.
    ~FlyingTest() override { Time::SetScale(1); }

    // With the default lifetime of 0 the coins stay out after landing, so tests can still inspect
    // them there. A positive lifetime sends a coin back to its pool after that many seconds, even
    // in mid-flight.
    Tarn::PoolType& Type(const std::string& name, Tarn::PoolMember* original, int size, int sizeUp = 10,
                         float lifetime = 0) {
        auto& t = Assets::Add<Tarn::PoolType>(name);
        t.poolName = name;
        t.templateObject = original;
        t.size = size;
        t.sizeUp = sizeUp;
        t.lifetime = lifetime;
        return t;
    }
    static FlyingUISpawnSettings& Settings(const std::string& name) {
        auto& s = Assets::Add<FlyingUISpawnSettings>(name);
        // Unlike the delayed credit of 1 per coin, so a total shows which payment was made: three
        // paying coins give 21 on landing and 24 once the delay is over.
        s.moneyAddPerEach = 7;
        return s;
    }

    // Says which scene objects Build makes. The punch sits on the icon, so it has no effect when
    // icon is false.
    struct Parts {
        bool camera = true;
        bool icon = true;
        bool punch = true;
    };
    // A separate overload, because a default argument Parts{} would need the nested struct's
    // member initializers before the enclosing class is complete, which GCC and Clang reject.
    void Build() { Build(Parts{}); }
    // Makes the scene from the assets as they are at this moment. It runs no frame, so the clock
    // has not moved when the test takes over.
    void Build(Parts parts) {
        db = Make("Db").Add<Tarn::Databases::GameProgressionDatabase>();
        hub = Make("Hub").Add<Tarn::PoolHub>();
        if (parts.camera) {
            SceneObject& c = Make("Camera");
            // Behind the origin and at a distance from it, so that the world point used by the
            // flight tests, at z = 10, lies in front of the camera.
            c.transform().SetPosition({0, 0, -10});
            camera = c.Add<Camera>();
        }
        if (parts.icon) {
            // Inactive until set up, so that the punch animation does not play on its enable.
            SceneObject& o = Make("Icon", nullptr, false);
            o.transform().SetPosition(kIcon);
            o.transform().SetLocalScale(kIconScale);
            icon = o.Add<FlyingUIIcon>();
            if (parts.punch) {
                punch = o.Add<Tarn::PunchAnimation>();
                punch->_isPunchUI = true;
                punch->_playMode = Tarn::Animations::AnimationPlayMode::PlayByScript;
            }
            o.SetActive(true);
        }
        spawner = Make("Spawner").Add<FlyingUISpawner>();
        spawner->_defaultSpawnSettings = spawn;
        // The balance before any coin flies. Money() measures from here, so the tests do not
        // depend on the initial amount.
        startMoney = db->Money.Value();
    }

    // Turns seconds into whole frames, for example 0.3125 s into 5. Times should be multiples of
    // 1/16, since others are rounded to the nearest frame.
    void Run(double seconds) { Frames(int(std::lround(seconds / kStep)), kStep); }
    // Runs to a point on the game clock rather than for a length of time. The target must lie
    // ahead, and the time scale must be 1, because the remaining game time is converted into
    // unscaled frames.
    void RunTo(double seconds) { Run(seconds - double(Time::NowPrecise())); }
    float Money() const { return db->Money.Value() - startMoney; }
    // The cast to a reference throws std::bad_cast if some other haptics service is installed, so
    // a wrong setup cannot pass as an empty list.
    const std::deque<HapticPulse>& Pulses() { return dynamic_cast<LocalHaptics&>(Services::Haptics()).Pulses(); }

    // Coins handed out and not returned, in the order their pool made them.
    std::vector<Transform*> OutCoins() const {
        // Relies on pooled coins being children of the hub and on returned ones being inactive,
        // which is how the two kinds are told apart.
        std::vector<Transform*> out;
        for (Transform* c : hub->transform().children())
            if (c->sceneObject().IsActiveSelf()) out.push_back(c);
        return out;
    }

    // The first three point to assets and are valid from construction. The others belong to the
    // scene and are set by Build, where camera, icon and punch keep their old value if their part
    // is left out. They dangle once the application is destroyed.
    BunchFlyingUIData* bunch = nullptr;
    Tarn::PoolType* coins = nullptr;
    FlyingUISpawnSettings* spawn = nullptr;
    Tarn::Databases::GameProgressionDatabase* db = nullptr;
    Tarn::PoolHub* hub = nullptr;
    Camera* camera = nullptr;
    FlyingUIIcon* icon = nullptr;
    Tarn::PunchAnimation* punch = nullptr;
    FlyingUISpawner* spawner = nullptr;
    float startMoney = 0;
};

// ---- the bunch ----

TEST_F(FlyingTest, ABunchOfTenBurstsAlongStepsOfEighteenRadians) {
    bunch->count = {10, 10};
    bunch->sizeUpAmplitude = {100, 100};
    bunch->sizeUpDuration = {0.5f, 0.5f};
    bunch->sizeUpScale = {2, 2};
    bunch->afterMoveDuration = {50, 50};  // so slow that the flight has not visibly begun
    coins->size = 10;
    Build();
    const Vec3 from{300, 400, 5};
    spawner->SpawnBunch(from);
    ASSERT_EQ(CountedCoin::spawned, 10);
    Run(0.5);
    std::vector<Transform*> out = OutCoins();
    ASSERT_EQ(out.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // The angle goes to cos and sin as plain radians. Coin 1 is at 18 rad, where they are
        // about 0.660 and -0.751, so it ends its burst near (366.0, 324.9, 5).
        const float a = 18.0f * float(i);
        ExpectNear(out[size_t(i)]->position(), from + Vec3{std::cos(a), std::sin(a), 0} * 100.0f, 0.05f,
                   "coin " + std::to_string(i));
        EXPECT_NEAR(out[size_t(i)]->localScale().x, 2, 1e-3f);
    }
}

// The expected shares are those of a uniform draw rounded to the nearest integer. From 2 to 5, the
// value 2 gets only the stretch from 2 to 2.5 out of a width of 3, hence 1/6, while 3 gets 2.5 to
// 3.5, hence 1/3. An even integer draw would give 1/4 to each.
TEST_F(FlyingTest, CountDrawsGiveEachEndHalfTheWeightOfAnInnerValue) {
    struct Case {
        Vec2 range;
        std::map<int, double> share;
    };
    const Case cases[] = {
        {{0, 1}, {{0, 0.5}, {1, 0.5}}},
        {{2, 5}, {{2, 1.0 / 6}, {3, 1.0 / 3}, {4, 1.0 / 3}, {5, 1.0 / 6}}},
        {{2.9f, 5.7f}, {{2, 1.0 / 6}, {3, 1.0 / 3}, {4, 1.0 / 3}, {5, 1.0 / 6}}},  // bounds truncated
    };
    // The pool starts empty and grows by 500 whenever it runs out. No frame is run here, so no
    // coin comes back, and thousands are needed.
    coins->size = 0;
    coins->sizeUp = 500;
    Build();
    for (const Case& c : cases) {
        bunch->count = c.range;
        constexpr int kBunches = 1200;
        std::map<int, int> seen;
        for (int i = 0; i < kBunches; ++i) {
            // SpawnBunch takes its coins before it returns, so the difference in the counter is
            // the size of this bunch.
            const int before = CountedCoin::spawned;
            spawner->SpawnBunch({0, 0, 0});
            ++seen[CountedCoin::spawned - before];
        }
        // Catches counts outside the range. The loop after it catches missing ones, since seen[n]
        // yields 0 for a count that was never drawn.
        for (const auto& [n, times] : seen) EXPECT_TRUE(c.share.count(n)) << n << " coins from " << c.range.x;
        // About 4 standard deviations: a fixed seed, and far from the uniform shares it tells apart.
        for (const auto& [n, share] : c.share) EXPECT_NEAR(seen[n] / double(kBunches), share, 0.05) << n << " coins";
    }
}

// The parameter is the time scale.
class BunchTimingTest : public FlyingTest, public ::testing::WithParamInterface<float> {};

TEST_P(BunchTimingTest, OnCompleteRunsWhenTheLongestFlightIsOverInGameTime) {
    const float scale = GetParam();
    Build();
    // Moves the clock off zero, so that a completion time measured from the start of the game
    // instead of the call would fail.
    Frames(3, kStep);
    Time::SetScale(scale);
    const double start = Time::NowPrecise();
    int completed = 0;
    double completedAt = -1;
    spawner->SpawnBunch({100, 100, 5}, [&] {
        ++completed;
        completedAt = Time::NowPrecise() - start;
    });
    // 0.5 + 0.6 s of game time, the upper bounds, whatever the coins drew.
    const int frames = int(std::ceil(1.1 / (kStep * scale)));
    Frames(frames - 1, kStep);
    EXPECT_EQ(completed, 0);
    Frames(1, kStep);
    EXPECT_EQ(completed, 1);
    // The callback can run only on a frame, here at 1.125 s for scale 1, so it may be late by up
    // to one scaled step.
    EXPECT_NEAR(completedAt, 1.1, kStep * scale);
    Frames(int(1.0 / (kStep * scale)), kStep);
    EXPECT_EQ(completed, 1);

    const std::vector<Transform*> out = OutCoins();
    ASSERT_EQ(out.size(), 3u);
    // A bunch moves in x and y alone: z stays at the 5 it was started with, although the icon's z
    // is 0.
    for (Transform* coin : out) ExpectNear(coin->position(), {kIcon.x, kIcon.y, 5}, 1e-3f, coin->sceneObject().name());
    EXPECT_EQ(Money(), 0);  // the bunch is purely visual
}

INSTANTIATE_TEST_SUITE_P(TimeScales, BunchTimingTest, ::testing::Values(1.0f, 0.5f));

TEST_F(FlyingTest, ArrivalsRestartTheIconPunchAndVibrateAtMostEveryThreeTenths) {
    bunch->count = {10, 10};
    coins->size = 10;
    Build();
    spawner->SpawnBunch({100, 100, 0});
    ASSERT_EQ(Pulses().size(), 1u);  // the burst
    EXPECT_EQ(Pulses()[0], (HapticPulse{0, 0, 20, 90}));
    Run(0.625);  // no coin can have landed yet: 0.3 + 0.4 s at least
    EXPECT_EQ(punch->Plays(), 0);
    Run(1.375);
    EXPECT_EQ(punch->Plays(), 10);  // one restart per landing coin
    // Landings fall between 0.7 and 1.1 s: spaced out, most are dropped.
    ASSERT_GE(Pulses().size(), 2u);
    // The burst plus one or two landings. Landings span 0.4 s, which holds two pulses 0.3 s apart,
    // such as at 0.7 and 1.0 s, but a third would need 0.6 s.
    EXPECT_LE(Pulses().size(), 3u);
    for (size_t i = 1; i < Pulses().size(); ++i) {
        EXPECT_EQ(Pulses()[i].milliseconds, 20);
        EXPECT_EQ(Pulses()[i].amplitude, 90);
        EXPECT_GE(Pulses()[i].gameTime - Pulses()[i - 1].gameTime, 0.3f - 1e-4f);
    }
    ExpectNear(icon->transform().localScale(), kIconScale, 1e-3f, "the icon at rest again");
}

TEST_F(FlyingTest, ASecondIconPunchStartsFromTheRestingScale) {
    Build();
    icon->Punch();
    const Tweening::Tween first = icon->CurrentPunch();
    ASSERT_TRUE(first.IsActive());
    // Keeps the largest deviation over three frames, since a swinging scale may pass close to its
    // resting value in any one of them. Without proof of a swing, the check after the second punch
    // would mean nothing.
    float swing = 0;
    for (int i = 0; i < 3; ++i) {
        Frames(1, kStep);
        swing = std::max(swing, std::abs(icon->transform().localScale().x - kIconScale.x));
    }
    ASSERT_GT(swing, 0.01f);
    icon->Punch();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(icon->CurrentPunch().IsActive());
    // Compared exactly and before another frame runs: the restart itself must put the scale back.
    // If the new punch took the swung scale as its base, the icon would settle at a wrong size.
    EXPECT_EQ(icon->transform().localScale(), kIconScale);
    Run(0.5);
    ExpectNear(icon->transform().localScale(), kIconScale, 1e-3f, "after the punch");
}

// ---- single flights ----

struct FlightCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest allows there.
    const char* name;
    // True if the start is already a screen point. Otherwise it is a world point and passes
    // through the camera first.
    bool isPositionUI;
    bool isRainAnimation;
    // Adds moneyAddPerEach for a coin when it lands, independently of the delayed credit.
    bool needMoneyChange;
    int count;
    bool single;  // the one-coin overload, which credits nothing after the delay
};

class SingleFlightTest : public FlyingTest, public ::testing::WithParamInterface<FlightCase> {};

// Predicts each start and end by repeating the spawner's random draws, then follows the money:
// nothing in flight, the payment per coin at 0.5 s, the delayed credit at 1 s and no more after
// that.
TEST_P(SingleFlightTest, StartsAtItsScatteredPointFliesAndPays) {
    const FlightCase& c = GetParam();
    Build();
    // Other settings than the default ones, with no pool of their own: the default pool serves.
    FlyingUISpawnSettings& settings = Settings("Other");
    settings.amplitude = {20, 40};
    settings.swift = {5, -3, 1};
    settings.needMoneyChange = c.needMoneyChange;
    settings.isRainAnimation = c.isRainAnimation;

    const Vec3 from = c.isPositionUI ? Vec3{100, 200, 0} : Vec3{1, 2, 10};
    const Vec3 screen = c.isPositionUI ? from : camera->WorldToScreen(from);
    // Seeded right before the call, so that the same seed replays the spawner's own sequence
    // below. One draw more or less in the spawner would shift the values that follow.
    Random::Seed(77);
    if (c.single) spawner->Spawn(from, c.isPositionUI, &settings);
    else spawner->Spawn(from, c.count, c.isPositionUI, &settings);
    ASSERT_EQ(CountedCoin::spawned, c.count);

    // The draws replayed in their order: r1, sign1, r2, sign2 (and the rain distance) per coin.
    Random::Seed(77);
    std::vector<Vec3> starts, ends;
    for (int i = 0; i < c.count; ++i) {
        // Separate statements fix the order of the draws. Inside a single expression the compiler
        // could choose the order.
        const float r1 = Random::Range(20.0f, 40.0f);
        const float sign1 = Random::Value() > 0.5f ? 1.0f : -1.0f;
        const float r2 = Random::Range(20.0f, 40.0f);
        const float sign2 = Random::Value() > 0.5f ? 1.0f : -1.0f;
        // From the screen point (100, 200, 0) with r1 = 30 and a plus, r2 = 25 and a minus, the
        // coin starts at (100 + 5 + 30, 200 - 3 - 25, 0 + 1) = (135, 172, 1).
        starts.push_back({screen.x + 5 + r1 * sign1, screen.y - 3 + r2 * sign2, screen.z + 1});
        // The rain distance is drawn only in the raining case, because the conditional evaluates
        // just one branch. The end then lies 200 to 300 below the start instead of at the icon.
        ends.push_back(c.isRainAnimation ? starts.back() + Vec3{0, Random::Range(-300.0f, -200.0f), 0} : kIcon);
    }
    std::vector<Transform*> out = OutCoins();
    ASSERT_EQ(out.size(), size_t(c.count));
    for (int i = 0; i < c.count; ++i) {
        ExpectNear(out[size_t(i)]->position(), starts[size_t(i)], 1e-3f, "start of coin " + std::to_string(i));
        EXPECT_EQ(out[size_t(i)]->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
        EXPECT_TRUE(out[size_t(i)]->sceneObject().Get<CountedCoin>()->IsMoving());
    }

    // Three paying coins give 21 here and 3 more after the delay. The one-coin overload gives 7
    // and nothing later.
    const float perCoin = c.needMoneyChange ? 7.0f * float(c.count) : 0.0f;
    const float delayed = c.single ? 0.0f : float(c.count);
    Run(0.375);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(icon->CurrentPunch().IsActive());
    Run(0.125);  // 0.5 s: landed
    EXPECT_EQ(Money(), perCoin);
    EXPECT_TRUE(icon->CurrentPunch().IsActive());  // a raining coin punches the icon too
    for (int i = 0; i < c.count; ++i) {
        ExpectNear(out[size_t(i)]->position(), ends[size_t(i)], 1e-3f, "end of coin " + std::to_string(i));
        EXPECT_NEAR(out[size_t(i)]->localScale().x, 1.5f, 1e-4f);
        EXPECT_FALSE(out[size_t(i)]->sceneObject().Get<CountedCoin>()->IsMoving());
    }
    // The last frame before the delay of 1 s runs out, so a credit paid early would show here.
    RunTo(0.9375);
    EXPECT_EQ(Money(), perCoin);
    RunTo(1.0);
    EXPECT_EQ(Money(), perCoin + delayed);
    EXPECT_EQ(spawner->PendingCredits(), 0);
    RunTo(3);
    EXPECT_EQ(Money(), perCoin + delayed);
    EXPECT_TRUE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleFlightTest,
    ::testing::Values(FlightCase{"ScreenPointToIcon", true, false, false, 1, false},
                      FlightCase{"WorldPointToIconPaying", false, false, true, 3, false},
                      FlightCase{"ScreenPointRainPaying", true, true, true, 2, false},
                      FlightCase{"WorldPointRain", false, true, false, 1, false},
                      FlightCase{"OneCoinPayingOnArrivalOnly", true, false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyingTest, TheDelayedCreditCountsRealTime) {
    Build();
    spawn->needMoneyChange = true;
    // Stops the game clock while frames go on. Run counts frames and still works, whereas RunTo
    // would measure from a clock that no longer moves.
    Time::SetScale(0);
    spawner->Spawn({100, 200, 0}, 2, true, nullptr);
    Run(0.9375);
    EXPECT_EQ(Money(), 0);
    Run(0.0625);
    EXPECT_EQ(Money(), 2);  // the coins stand still in game time, so none has landed
}

TEST_F(FlyingTest, ACoinHandedOutWhileStillFlyingPaysAtOnce) {
    // One coin that goes back to its pool (0.25 s) before its flight (0.5 s) lands.
    coins->size = 1;
    // The pool cannot grow, so the second call has to get the very same coin.
    coins->sizeUp = 0;
    coins->lifetime = 0.25f;
    spawn->needMoneyChange = true;
    Build();
    spawner->Spawn({100, 200, 0}, true, nullptr);
    Transform& coin = *OutCoins().at(0);
    auto* member = coin.sceneObject().Get<CountedCoin>();
    // Five frames: past the lifetime of 0.25 s but short of the landing at 0.5 s. The coin is back
    // in its pool with its flight unfinished and unpaid.
    Run(0.3125);
    EXPECT_FALSE(coin.sceneObject().IsActiveSelf());
    EXPECT_TRUE(member->IsMoving());  // its flight never ended
    EXPECT_EQ(Money(), 0);

    spawner->Spawn({400, 300, 0}, true, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "You should increase number of ui coins in pool"), 1);
    // The one-coin overload has no delayed credit, so the 7 can only be the landing payment of the
    // first flight, made as the coin is taken again.
    EXPECT_EQ(Money(), 7);  // the interrupted flight, at once
    EXPECT_EQ(CountedCoin::spawned, 2);
    EXPECT_TRUE(member->IsMoving());
    ExpectNear(coin.position(), {400, 300, 0}, 1e-3f, "the new flight's start");
    Frames(2, kStep);
    // Two frames are a quarter of the flight, which puts the coin at (450, 525, 0). A tween left
    // over from the first flight would pull it towards another place.
    const Vec3 expected = Vec3{400, 300, 0} + (kIcon - Vec3{400, 300, 0}) * (0.125f / 0.5f);
    ExpectNear(coin.position(), expected, 1e-2f, "moved by the new tweens alone");
}

// ---- bad input ----

TEST_F(FlyingTest, ACountOfZeroOrLessStartsNothingAndPaysNothing) {
    Build();
    // Both counts are accepted quietly: no coin, no pending credit and, as the empty log shows, no
    // message.
    for (int count : {0, -3}) spawner->Spawn({100, 200, 0}, count, true, nullptr);
    EXPECT_EQ(CountedCoin::spawned, 0);
    EXPECT_EQ(spawner->PendingCredits(), 0);
    Run(2);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

struct FailureCase {
    const char* name;
    // Runs before Build, so the pools are made from the changed settings.
    std::function<void(FlyingTest&, FlyingUISpawnSettings&)> arrange;
    bool camera;
    bool icon;
    bool isPositionUI;
    // Coins handed out before the failure. Those stay in flight, but the call is over.
    int coinsTaken;
    // Text expected in exactly one logged exception.
    const char* fragment;
};

class FailingFlightTest : public FlyingTest, public ::testing::WithParamInterface<FailureCase> {};

// Three coins are asked for, yet one exception is expected, since the first failure ends the whole
// call. With a pool of two, both coins fly, but the delayed credit is not even scheduled.
TEST_P(FailingFlightTest, EndsTheCallWithoutLaterCoinsOrCredit) {
    const FailureCase& c = GetParam();
    c.arrange(*this, *spawn);
    Build({c.camera, c.icon, true});
    spawner->Spawn({100, 200, 0}, 3, c.isPositionUI, nullptr);
    EXPECT_EQ(CountedCoin::spawned, c.coinsTaken);
    // The message is read only if there is one, as this check can also fail on an empty log.
    EXPECT_EQ(log.Count(LogLevel::Exception, c.fragment), 1) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(spawner->PendingCredits(), 0);
    Run(2);
    EXPECT_EQ(Money(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingFlightTest,
    ::testing::Values(
        FailureCase{"PoolExhausted",
                    [](FlyingTest&, FlyingUISpawnSettings& s) {
                        s.templateObject->size = 2;
                        s.templateObject->sizeUp = 0;
                    },
                    true, true, true, 2, "empty"},
        FailureCase{"CoinWithoutFlyingMember",
                    [](FlyingTest& t, FlyingUISpawnSettings& s) {
                        // This template is no CountedCoin, so the counter stays at 0 whether or
                        // not the pool hands one out.
                        SceneObject& plain = Templates::Store().Create("PlainCoin");
                        s.templateObject = &t.Type("Plain", plain.Add<Tarn::PoolMember>(), 4);
                    },
                    true, true, true, 0, "has no FlyingUIPoolMember"},
        FailureCase{"NoCameraForAWorldPoint", [](FlyingTest&, FlyingUISpawnSettings&) {}, false, true, false, 0,
                    "no camera"},
        FailureCase{"NoCoinIcon", [](FlyingTest&, FlyingUISpawnSettings&) {}, true, false, true, 0, "no FlyingUIIcon"},
        FailureCase{"NoCoinPool", [](FlyingTest&, FlyingUISpawnSettings& s) { s.templateObject = nullptr; }, true,
                    true, true, 0, "no coin pool type"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the failing world point: a screen point needs no conversion, so a missing
// camera does no harm.
TEST_F(FlyingTest, WithoutACameraScreenPointsStillFly) {
    Build({false, true, true});
    spawner->Spawn({100, 200, 0}, 2, true, nullptr);
    EXPECT_EQ(CountedCoin::spawned, 2);
    EXPECT_TRUE(log.Entries().empty());
}

// Unlike Spawn, a bunch treats its coins as separate tasks. A failing one logs its own error while
// the others fly on, and the completion callback still comes at its usual time, even for a bunch
// of no coins.
TEST_F(FlyingTest, ABunchDropsOnlyItsFailingCoins) {
    struct Case {
        const char* name;
        Vec2 count;
        int poolSize;
        bool punch;
        int flying;    // coins that get out of the pool
        int errors;    // unobserved task errors, one per failing coin
        int restarts;  // icon punch restarts
        bool landingPulses;
    };
    const Case cases[] = {
        {"NoCoins", {0, 0}, 4, true, 0, 0, 0, false},
        {"PoolRunsDry", {4, 4}, 2, true, 2, 2, 2, true},
        {"NoPunchAnimation", {3, 3}, 4, false, 3, 3, 0, false},  // each coin fails on landing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to precede the reset, so that the assets outlive the application about to be
        // destroyed.
        Assets::KeepForNextApplication();  // the fixture's assets serve every case
        // Destroys the old application first. Assigning the new one directly would construct it
        // while the old one still existed.
        app.reset();
        app = std::make_unique<Application>();
        log.Clear();
        CountedCoin::spawned = 0;
        Tarn::TarnHaptic::ResetLastTime();
        // Build sets this only when it makes a punch, so in the last case it would otherwise point
        // into the destroyed application.
        punch = nullptr;
        bunch->count = c.count;
        coins->size = c.poolSize;
        coins->sizeUp = 0;
        Build({true, true, c.punch});
        int completed = 0;
        spawner->SpawnBunch({100, 100, 0}, [&] { ++completed; });
        EXPECT_EQ(CountedCoin::spawned, c.flying);
        // 17 frames, the last one before the longest possible flight of 1.1 s is over. The next
        // frame brings the callback.
        Run(1.0625);
        EXPECT_EQ(completed, 0);
        Run(0.0625);
        EXPECT_EQ(completed, 1);
        Run(1);
        EXPECT_EQ(log.Count(LogLevel::Exception, "Unobserved task error"), c.errors);
        // Together with the line before, this shows that the log holds nothing but the errors of
        // the failing coins.
        EXPECT_EQ(int(log.Entries().size()), c.errors);
        if (punch) {
            EXPECT_EQ(punch->Plays(), c.restarts);
        }
        if (c.landingPulses) {
            EXPECT_GE(Pulses().size(), 2u);
            EXPECT_LE(Pulses().size(), 3u);
        } else {
            EXPECT_EQ(Pulses().size(), 1u);  // the burst's only
        }
    }
}

// Missing data fails the call as a whole, so the callback is dropped. Code that waits for it would
// wait forever.
TEST_F(FlyingTest, WithoutBunchDataTheBunchFailsAndNeverCompletes) {
    core->defaultBunchData = nullptr;
    Build();
    int completed = 0;
    spawner->SpawnBunch({100, 100, 0}, [&] { ++completed; });
    EXPECT_EQ(log.Count(LogLevel::Exception, "defaultBunchData"), 1);
    Run(3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(CountedCoin::spawned, 0);
}

// ---- leaving the scene ----

const char* kLevel = R"({"objects": [
  {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine"}, {"$type": "Tarn.Core.SceneLoader"},
                                  {"$type": "Tarn.Databases.GameProgressionDatabase"}]},
  {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 1}]},
  {"name": "Hub", "components": [{"$type": "Tarn.PoolHub"}]},
  {"name": "Icon", "position": [600, 1200, 0], "components": [
    {"$type": "Tarn.FlyingUIIcon"}, {"$type": "Tarn.PunchAnimation", "_isPunchUI": true, "_playMode": "PlayByScript"}]},
  {"name": "Spawner", "components": [{"$type": "Tarn.FlyingUISpawner", "_defaultSpawnSettings": "Spawn"}]}
]})";

// The ways of leaving a scene: with tweens cleared or kept, and at once or after a delay. The
// credits must come out the same whether or not the tweens survive.
struct ExitCase {
    const char* name;
    bool clearTweens;
    // Seconds between the request to reload and the load itself. While it lasts, the old spawner
    // can still be called.
    float loadDelay;
};

// Writes templates, assets and a level into a temporary content folder, so the level can be loaded
// and then loaded again with a new database and spawner.
class SceneExitTest : public TarnTests::TarnStorageTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    SceneExitTest() {
        dir.Write("Templates/Coin.json", R"({"name": "Coin", "components": [{"$type": "Tarn.FlyingUIPoolMember"}]})");
        dir.Write("Resources/Coins.json",
                  R"({"$type": "Tarn.PoolType", "poolName": "Coins", "templateObject": "Coin", "size": 8})");
        dir.Write("Resources/Spawn.json",
                  R"({"$type": "Tarn.Gameplay.FlyingUISpawnSettings", "templateObject": "Coins"})");
        dir.Write("Resources/Bunch.json",
                  R"({"$type": "Tarn.UI.BunchFlyingUIData", "count": [3, 3], "sizeUpAmplitude": [50, 50],
                      "sizeUpDuration": [0.3, 0.5], "sizeUpScale": [2, 2], "afterMoveDuration": [0.4, 0.6],
                      "afterMoveScale": [1, 1], "hapticAmplitude": 1, "hapticDuration": 1})");
        dir.Write("Scenes/Level_1.json", kLevel);
        dir.Write("build.json", R"({"scenes": ["Level_1"]})");
        // The files must be written by now, and the build list and the bunch asset are read after
        // this, since both come from this folder.
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        core->flyingUISettings.updateMoneyDbDelay = 1;
        core->flyingUISettings.animationsDuration = 0.5f;
        core->flyingUISettings.startScale = 1;
        core->flyingUISettings.endScale = 1;
        core->defaultBunchData = Assets::Load<BunchFlyingUIData>("Bunch");
        // Counts finished loads, so a test can tell the first scene from the reloaded one.
        app->AddHook(FrameHook::SceneLoaded, [this] { ++loads; });
    }
    ~SceneExitTest() override {
        // The application goes first, while its content folder is still set and on disk. The
        // member dir is destroyed only after this body has run.
        app.reset();
        Assets::SetContentFolder("");
    }
    // Asks the facade on each call instead of keeping a pointer, because the reload replaces the
    // database.
    static float Money() { return Facade::_db()->Money.Value(); }

    TestSupport::TempDir dir;
    int loads = 0;
};

TEST_P(SceneExitTest, PendingCreditsArePaidOnceWhenTheSceneIsLeft) {
    const ExitCase& c = GetParam();
    core->clearTweensOnSceneExit = c.clearTweens;
    core->nextLevelLoadDelay = c.loadDelay;
    Scenes::Load("Level_1");
    Frames(2);
    ASSERT_EQ(loads, 1);
    const float start = Money();
    FlyingUISpawner* spawner = Facade::_flyingSpawner();
    ASSERT_NE(spawner, nullptr);
    int completed = 0;
    // Its earliest possible end is 0.7 s away and the scene is left after 0.25 s, so the callback
    // must not run at all.
    spawner->SpawnBunch({100, 100, 0}, [&] { ++completed; });
    spawner->Spawn({100, 200, 0}, 3, true, nullptr);
    Frames(4, 1.0 / 16);
    // One pending credit stands for the whole call, not for each of its three coins.
    EXPECT_EQ(spawner->PendingCredits(), 1);

    Facade::_sceneLoader()->ReloadCurrentScene();
    EXPECT_EQ(Money(), start + 3);  // paid with the departure; the coins in the air are lost with the scene
    EXPECT_EQ(spawner->PendingCredits(), 0);
    if (c.loadDelay > 0) {
        // Earned while the scene is being left: paid at once, as no timer would survive.
        spawner->Spawn({100, 200, 0}, 2, true, nullptr);
        EXPECT_EQ(Money(), start + 5);
        EXPECT_EQ(spawner->PendingCredits(), 0);
    }
    // 3 without a load delay, 5 with one.
    const float paid = Money() - start;
    // A delay of 0.5 s takes 8 frames and two more let the load finish. Without a delay the two
    // are enough.
    Frames(int(std::ceil(c.loadDelay * 16)) + 2, 1.0 / 16);
    ASSERT_EQ(loads, 2);
    EXPECT_EQ(Money(), start + paid);  // the new scene's database reads the stored money

    Frames(64, 1.0 / 16);  // past every timer, flight and bunch of the old scene
    EXPECT_EQ(Money(), start + paid);
    // The stored amount is checked too, so a credit that reached just the database object in
    // memory would not pass.
    EXPECT_EQ(Preferences::GetInt("Money", 0), int(start + paid));
    EXPECT_EQ(completed, 0);
    // GoogleTest evaluates the streamed message only on failure, when the log has at least one
    // entry, so the index is valid.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneExitTest,
                         ::testing::Values(ExitCase{"TweensCleared", true, 0}, ExitCase{"TweensKept", false, 0},
                                           ExitCase{"WithADelay", true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FlyingTests
