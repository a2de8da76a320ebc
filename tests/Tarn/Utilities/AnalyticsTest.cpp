/*
 * Plays small scenes up to a win, a loss or a quit and compares the lines that the analytics
 * reporter writes to a local file with lines built by hand. The fixture writes the scenes to a
 * temporary folder and installs services with a fixed clock; Open() loads a scene, whose reporter
 * writes level_start, and pushing an end state or quitting writes level_finish. Wins and knockouts
 * are static and outlast scenes, while the count of finished levels is kept in the save store, so
 * tests reset or set them on purpose. Other tests cover what happens once per launch, and the last
 * one uses the authored content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/LocalAnalytics.h"
#include "Engine/Services/LocalAttribution.h"
#include "Engine/Services/LocalSocial.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Engine/Storage/SaveStore.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/Analytics.h"

using namespace Engine;
using Tarn::Analytics;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// Given to the settings and expected back unchanged in the first call to the attribution service.
constexpr const char* kKey = "Zq8Lm3Rt6Yw1Pb4Nc7Vx2K";

using Parameters = std::vector<std::pair<std::string, std::string>>;

// One line of the analytics file, written out by hand: the order of the parameters is part of
// what is compared. The clock of the test's service reads the epoch.
std::string Line(const std::string& event, const Parameters& parameters) {
    // Every value is written as a quoted string, numbers too, and nothing is escaped, so names and
    // values must not contain quotes or backslashes.
    std::string text = R"({"time":"1970-01-01T00:00:00.000Z","event":")" + event + R"(","parameters":{)";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) text += ',';
        text += '"' + parameters[i].first + "\":\"" + parameters[i].second + '"';
    }
    return text + "}}";
}

// The parameters that both events begin with. One number serves as level number, name and loop;
// count is how many levels were finished before, so after one win the next start has number 2 and
// count 1.
Parameters Defaults(const std::string& number, const std::string& count) {
    return {{"level_number", number}, {"level_name", number}, {"level_count", count}, {"level_diff", "normal"},
            {"level_loop", number},   {"level_random", "1"},  {"level_type", "normal"}, {"game_mode", "classic"}};
}

// Appends its three parameters after the shared ones, in the order the reporter writes them. The
// ratio is passed as finished text, such as "-1" for one knockout and no win.
std::string StartLine(const std::string& number, const std::string& count, const std::string& time,
                      const std::string& loses, const std::string& ratio) {
    Parameters p = Defaults(number, count);
    p.insert(p.end(), {{"time", time}, {"loses", loses}, {"wins_too_knockouts", ratio}});
    return Line("level_start", p);
}

// Filled by position. {"2", "1", "lose", "0", "0", "1", "1", "0"} reads: level 2, one level
// finished before, lost, 0 s since the launch, 0 s since the level start, one loss, ratio 1,
// progress 0. Progress is "100" for a win, "0" for a loss and "leave" for a quit.
struct Finish {
    std::string number, count, result, time, playtime, loses, ratio, progress;
};
// The order differs from level_start: the result comes first, and the playtime stands between the
// time and the losses.
std::string FinishLine(const Finish& f) {
    Parameters p = Defaults(f.number, f.count);
    p.insert(p.end(), {{"result", f.result},
                       {"time", f.time},
                       {"level_playtime", f.playtime},
                       {"loses", f.loses},
                       {"wins_too_knockouts", f.ratio},
                       {"progress", f.progress}});
    return Line("level_finish", p);
}

// Scenes of a small game: the database is enabled before the reporter, as in the authored level.
class AnalyticsReporterTest : public TarnTests::TarnStorageTest {
protected:
    // The counters are static, so values from an earlier test in the same process would otherwise
    // show up in the first line.
    AnalyticsReporterTest() {
        Analytics::ResetCountersForTests();
        // Has a reporter but neither a level nor a state machine, so a test can open and quit it
        // but must not call Machine() there.
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Boot", "components": [
            {"$type": "Tarn.Databases.GameProgressionDatabase"}, {"$type": "Tarn.Analytics"},
            {"$type": "Tarn.Core.SceneLoader"}]}]})");
        dir.Write("Scenes/Level_1.json", R"({"objects": [
            {"name": "Game", "components": [{"$type": "Tarn.Core.GameStateMachine", "_startState": "Running"},
              {"$type": "Tarn.Databases.GameProgressionDatabase"}, {"$type": "Tarn.Analytics"},
              {"$type": "Tarn.Core.SceneLoader"}]},
            {"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level", "_sceneNumber": 1}]}]})");
        // A scene without a reporter, for a launch whose first scene starts no services.
        dir.Write("Scenes/Bare.json", R"({"objects": [{"name": "Nothing"}]})");
        dir.Write("build.json", R"({"scenes": ["Boot", "Level_1", "Bare"]})");
        // The folder has to be set before the build list is reloaded, so that the list comes from
        // the build.json written above.
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        UseTestServices();
    }
    ~AnalyticsReporterTest() override {
        // Ends the application while its content folder is still set; the counters are cleared
        // last, after anything the shutdown may have added to them.
        app.reset();
        Assets::SetContentFolder("");
        Analytics::ResetCountersForTests();
    }

    // Per application: a fixed clock for whole-line comparisons, and a key made in code.
    void UseTestServices() {
        // The clock returns 0, which gives every line the same 1970 time stamp and makes whole
        // lines comparable.
        Services::SetAnalytics(std::make_unique<LocalAnalytics>(file(), [] { return 0.0; }));
        auto settings = std::make_unique<ServicesSettings>();
        settings->attributionDeveloperKey = kKey;
        Services::SetSettings(std::move(settings));
    }
    // A restart brings fresh services, so the fixed clock and the key have to be installed again
    // before a scene is opened.
    void NewLaunch() {
        Restart();
        UseTestServices();
    }
    // The load happens at the end of the first frame, the scene's first frame in the second.
    void Open(const std::string& name, double dt = 1.0 / 60) {
        Scenes::Load(name);
        Frames(2, dt);
        // A failed ASSERT leaves only this helper; the calling test would carry on.
        ASSERT_EQ(scene().name(), name);
    }

    std::string file() const { return (data.Path() / LocalAnalytics::FileName).string(); }
    // Reads the file anew at each call and so sees what has been written up to now. If there is no
    // file, the result is empty.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(file());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    Tarn::Core::GameStateMachine& Machine() { return *Facade::_stateMachine(); }
    // The cast is to a reference, so a different implementation in place raises std::bad_cast
    // instead of giving a null pointer.
    LocalAttribution& Attribution() { return dynamic_cast<LocalAttribution&>(Services::Attribution()); }
    LocalSocial& Social() { return dynamic_cast<LocalSocial&>(Services::Social()); }
    // The default of -1 tells a count that was never stored from a stored 0.
    int32_t StoredCount() const { return SaveStore::Load<int32_t>("CompletedLevelsCount", -1); }

    TestSupport::TempDir dir;
};

TEST_F(AnalyticsReporterTest, AFreshInstallWinsItsFirstLevelAndPlaysTheNext) {
    Open("Level_1");
    // The finish event is written during the push; no frame runs before the file is read.
    Machine().Push<Tarn::Core::WinState>();
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Both lines are spelled out in full, which pins the format independently of the helpers that
    // later checks use.
    EXPECT_EQ(lines[0],
              R"({"time":"1970-01-01T00:00:00.000Z","event":"level_start","parameters":{"level_number":"1",)"
              R"("level_name":"1","level_count":"0","level_diff":"normal","level_loop":"1","level_random":"1",)"
              R"("level_type":"normal","game_mode":"classic","time":"0","loses":"0","wins_too_knockouts":"0"}})");
    EXPECT_EQ(lines[1],
              R"({"time":"1970-01-01T00:00:00.000Z","event":"level_finish","parameters":{"level_number":"1",)"
              R"("level_name":"1","level_count":"0","level_diff":"normal","level_loop":"1","level_random":"1",)"
              R"("level_type":"normal","game_mode":"classic","result":"win","time":"0","level_playtime":"0",)"
              R"("loses":"0","wins_too_knockouts":"1","progress":"100"}})");
    // The count goes up after the event is written: the line above still carries 0.
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(Analytics::wins, 1);
    EXPECT_EQ(Facade::_db()->PassedLevels.Value(), 1);

    // The next attempt is level 2 and carries the finished count.
    Facade::_sceneLoader()->ReloadCurrentScene();
    Frames(2);
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // One win and no knockout give the ratio 1.
    EXPECT_EQ(lines[2], StartLine("2", "1", "0", "0", "1"));
    // Its loss names level 2 and counts a knockout.
    Machine().Push<Tarn::Core::LoseState>();
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // One win against one knockout is again 1, while the losses are now 1. A loss also counts as a
    // finished level, which takes the stored count to 2.
    EXPECT_EQ(lines[3], FinishLine({"2", "1", "lose", "0", "0", "1", "1", "0"}));
    EXPECT_EQ(StoredCount(), 2);
}

// The count of finished levels saturates instead of overflowing into negative numbers.
TEST_F(AnalyticsReporterTest, TheFinishedCountStopsAtItsHighestValue) {
    Open("Level_1");
    auto* reporter = Engine::Scene::FindFirst<Analytics>();
    ASSERT_NE(reporter, nullptr);
    // One below the limit: the win reaches the highest value, and the loss after it would overflow
    // if the count did not stop there.
    reporter->CompletedLevelsCount.SetValue(std::numeric_limits<int32_t>::max() - 1);
    Machine().Push<Tarn::Core::WinState>();
    EXPECT_EQ(StoredCount(), std::numeric_limits<int32_t>::max());
    Facade::_sceneLoader()->ReloadCurrentScene();
    Frames(2);
    Machine().Push<Tarn::Core::LoseState>();
    EXPECT_EQ(StoredCount(), std::numeric_limits<int32_t>::max());
}

TEST_F(AnalyticsReporterTest, HowALevelEndsDecidesItsFinishEvents) {
    struct Case {
        const char* name;
        const char* scene;
        bool win, lose, quit;
        std::vector<std::string> finishes;
        int wins, knockouts, count;
    };
    // Each finish event raises the count by one, so a second one for the same level carries 1.
    // Leaving after an end reports the last result again with "leave": after a win this counts a
    // second win, after a loss the knockouts stay at 1. Leaving in mid-level is reported as lost
    // but adds no knockout, hence the ratio 0. Without a level there is only the start line.
    const Case cases[] = {
        {"lost", "Level_1", false, true, false, {FinishLine({"1", "0", "lose", "0", "0", "1", "-1", "0"})}, 0, 1, 1},
        {"left in the middle", "Level_1", false, false, true,
         {FinishLine({"1", "0", "lose", "0", "0", "0", "0", "leave"})}, 0, 0, 1},
        {"won, then left", "Level_1", true, false, true,
         {FinishLine({"1", "0", "win", "0", "0", "0", "1", "100"}), FinishLine({"1", "1", "win", "0", "0", "0", "2", "leave"})},
         2, 0, 2},
        {"lost, then left", "Level_1", false, true, true,
         {FinishLine({"1", "0", "lose", "0", "0", "1", "-1", "0"}), FinishLine({"1", "1", "lose", "0", "0", "1", "-1", "leave"})},
         0, 1, 2},
        {"left a scene without a level", "Boot", false, false, true, {}, 0, 0, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round uses the fixture's own application; later ones need a new launch, since
        // the round before may have quit.
        if (!first) NewLaunch();
        first = false;
        // Progress, stored count and static counters outlast a launch. They are cleared before the
        // scene opens, or a round after a win would start at level 2 with an old ratio.
        Tarn::Databases::GameProgressionDatabase::Clear();
        SaveStore::DeleteKey("CompletedLevelsCount");
        Analytics::ResetCountersForTests();
        Open(c.scene);
        if (c.win) Machine().Push<Tarn::Core::WinState>();
        if (c.lose) Machine().Push<Tarn::Core::LoseState>();
        if (c.quit) app->Quit();
        std::vector<std::string> lines = Lines();
        const std::string start = StartLine("1", "0", "0", "0", "0");
        ASSERT_EQ(lines.size(), 1 + c.finishes.size()) << "first line: " << lines.at(0);
        EXPECT_EQ(lines[0], start);
        for (size_t i = 0; i < c.finishes.size(); ++i) EXPECT_EQ(lines[1 + i], c.finishes[i]) << i;
        EXPECT_EQ(Analytics::wins, c.wins);
        EXPECT_EQ(Analytics::knockouts, c.knockouts);
        EXPECT_EQ(StoredCount(), c.count);
        // Removes this round's lines, so the next round can compare the file from its first line.
        std::filesystem::remove(file());
    }
}

TEST(AnalyticsRatioTest, WinsToKnockoutsAsText) {
    struct Case {
        int32_t wins, knockouts;
        const char* text;
    };
    // Without knockouts the text is the number of wins, without wins it is minus the knockouts.
    // Otherwise it is the quotient to two decimals, halves going to the even digit and trailing
    // zeros dropped: 1 / 8 = 0.125 gives 0.12, 3 / 8 = 0.375 gives 0.38, and 1 / 200 = 0.005 gives
    // 0.
    const Case cases[] = {
        {3, 0, "3"},       {0, 0, "0"},      {0, 2, "-2"},    {2, 3, "0.67"},   {1, 8, "0.12"},
        {5, 2, "2.5"},     {3, 8, "0.38"},   {1, 200, "0"},   {3, 200, "0.02"}, {7, 7, "1"},
        {200, 3, "66.67"}, {1, 3, "0.33"},   {10, 4, "2.5"},  {2147483647, 1, "2147483647"},
        {1, 2147483647, "0"}, {2147483647, 0, "2147483647"}, {0, 2147483647, "-2147483647"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Analytics::WinToKnockoutsText(c.wins, c.knockouts), c.text) << c.wins << " / " << c.knockouts;

    // The form without arguments takes its numbers from the static counters. They are reset at the
    // end because this test has no fixture to do it.
    Analytics::wins = 3;
    Analytics::knockouts = 0;
    EXPECT_EQ(Analytics::WinToKnockoutsPercentage(), "3");
    Analytics::wins = 1;
    Analytics::knockouts = 8;
    EXPECT_EQ(Analytics::WinToKnockoutsPercentage(), "0.12");
    Analytics::ResetCountersForTests();
}

TEST_F(AnalyticsReporterTest, TimesFollowGameTimeAndRoundHalvesToEven) {
    // Raises the limit on the length of a frame, so that the 7 s step below is not cut short.
    Time::SetMaxFrameDelta(10);
    Scenes::Load("Level_1");
    Frames(1, 0.25);  // the launch at 0.25 s
    Frames(1, 1.5);   // the first frame at 1.75 s
    ASSERT_EQ(scene().name(), "Level_1");
    // Exact comparison works here because quarters of a second have an exact binary form.
    EXPECT_EQ(Analytics::timeSinceAppStart, 0.25f);
    EXPECT_EQ(Analytics::timeOfLevelStart, 1.75f);
    // Half the speed: 7 s of real time are 3.5 s of game time.
    Time::SetScale(0.5f);
    // Game time goes from 1.75 s to 5.25 s. That is 5.0 s after the launch and 3.5 s after the
    // level start; the half rounds to the even 4.
    Frames(1, 7.0);
    Machine().Push<Tarn::Core::LoseState>();
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], StartLine("1", "0", "2", "0", "0")) << "1.5 s after the launch";
    EXPECT_EQ(lines[1], FinishLine({"1", "0", "lose", "5", "4", "1", "-1", "0"})) << "5.0 s and 3.5 s";

    // Another attempt: 2.5 s after its start, 6.5 s after the launch.
    Facade::_sceneLoader()->ReloadCurrentScene();
    // Back to full speed before the next frames, so that their steps count in full from here on.
    Time::SetScale(1);
    Frames(1, 0.5);  // the load, at 5.75 s
    Frames(1, 0.5);  // the first frame, at 6.25 s
    // Brings game time to 8.75 s: 8.5 s after the launch rounds to 8 and 2.5 s after the level
    // start rounds to 2, both halves going down to the even number.
    Frames(1, 2.5);
    app->Quit();
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], StartLine("1", "1", "6", "1", "-1")) << "6.0 s";
    EXPECT_EQ(lines[3], FinishLine({"1", "1", "lose", "8", "2", "1", "-1", "leave"})) << "8.5 s and 2.5 s";
}

TEST_F(AnalyticsReporterTest, TheLaunchHookRunsOncePerLaunch) {
    // A count left over from earlier play, which the launch is expected to set back to 0.
    SaveStore::Save("CompletedLevelsCount", int32_t(5));
    // Initialised already (by someone else): the launch only activates it.
    Services::Social().Initialise([](bool) {}, [](bool) {});
    Open("Boot");
    ASSERT_EQ(Attribution().Calls().size(), 2u);
    EXPECT_EQ(Attribution().Calls()[0].kind, LocalAttribution::Call::Initialise);
    EXPECT_EQ(Attribution().Calls()[0].developerKey, kKey);
    EXPECT_EQ(Attribution().Calls()[0].applicationId, "");
    EXPECT_EQ(Attribution().Calls()[1].kind, LocalAttribution::Call::Start);
    EXPECT_TRUE(Attribution().IsStarted());
    // The one initialisation is the test's own call above; the launch adds an activation but no
    // second initialisation.
    EXPECT_EQ(Social().InitialiseCount(), 1);
    EXPECT_EQ(Social().ActivationCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics initialized! This is a first app open."), 1);
    EXPECT_EQ(StoredCount(), 0);
    ASSERT_EQ(Lines().size(), 1u);
    // The count is zeroed before the start event is written, so the line carries 0 and not 5.
    EXPECT_EQ(Lines()[0], StartLine("1", "0", "0", "0", "0"));

    // Later scenes of the same launch start nothing again.
    Open("Level_1");
    Machine().Push<Tarn::Core::WinState>();
    Open("Boot");
    // Still the two calls from the launch, although two more scenes with a reporter have opened.
    EXPECT_EQ(Attribution().Calls().size(), 2u);
    EXPECT_EQ(Social().ActivationCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics initialized!"), 1);
    // Only the win counts here: opening the boot scene again within the same launch does not zero
    // the count.
    EXPECT_EQ(StoredCount(), 1);

    // A new launch zeroes the count again and starts the SDKs afresh.
    NewLaunch();
    Open("Level_1");
    EXPECT_EQ(StoredCount(), 0);
    // The new launch has new services whose records start empty, so these are its own two calls.
    // The log carries on across the launch, which is why the message below is expected twice.
    EXPECT_EQ(Attribution().Calls().size(), 2u);
    // This time nobody initialised the social service beforehand, so the one call comes from the
    // launch itself.
    EXPECT_EQ(Social().InitialiseCount(), 1);
    EXPECT_EQ(Social().ActivationCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics initialized!"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnalyticsReporterTest, AFirstSceneWithoutAReporterStartsNothing) {
    SaveStore::Save("CompletedLevelsCount", int32_t(4));
    Open("Bare");
    // This scene has a reporter, but it is not the first of the launch, so the services stay
    // unstarted and the stored count of 4 is kept.
    Open("Level_1");
    EXPECT_TRUE(Attribution().Calls().empty());
    EXPECT_EQ(Social().InitialiseCount(), 0);
    EXPECT_FALSE(log.Contains("Analytics initialized!"));
    EXPECT_EQ(StoredCount(), 4);
    // The reporter still reports.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], StartLine("1", "4", "0", "0", "0"));
}

TEST_F(AnalyticsReporterTest, ASocialSdkFailureIsLoggedAndPlayGoesOn) {
    // Has to be set before the scene opens, because the launch initialises the service while the
    // first scene loads.
    Social().SetFailInitialisation(true);
    Open("Level_1");
    EXPECT_EQ(log.Count(LogLevel::Error, "Social SDK"), 1);
    // The failed service is not activated, but attribution still starts, the launch still reports
    // itself as initialised, and the win below still writes its finish line.
    EXPECT_EQ(Social().ActivationCount(), 0);
    EXPECT_TRUE(Attribution().IsStarted());
    EXPECT_EQ(log.Count(LogLevel::Info, "Analytics initialized!"), 1);
    Frames(3);
    Machine().Push<Tarn::Core::WinState>();
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(AnalyticsReporterTest, TheSocialSdkHidingTheGameStopsGameTime) {
    Open("Level_1");
    Social().SendVisibility(false);
    EXPECT_EQ(Time::Scale(), 0.f);
    const float now = Time::Now();
    // Frames go on running with a time scale of 0, but game time stands still, so the exact
    // comparison holds.
    Frames(3);
    EXPECT_EQ(Time::Now(), now);
    Social().SendVisibility(true);
    EXPECT_EQ(Time::Scale(), 1.f);
    Frames(1);
    EXPECT_GT(Time::Now(), now);
    // The callback outlives the scene that started the SDK.
    Open("Boot");
    Social().SendVisibility(false);
    EXPECT_EQ(Time::Scale(), 0.f);
}

// The authored boot and level scenes, with the authored developer key.
class AuthoredAnalyticsTest : public TarnTests::TarnStorageTest {
protected:
    AuthoredAnalyticsTest() {
        Analytics::ResetCountersForTests();
        // Uses the project's own content folder, so this test depends on the authored scenes and
        // their build list.
        Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
        Scenes::ReloadBuildList();
        // Only the analytics service is replaced, with a fixed clock and a file in the test's data
        // folder. The settings are left as they are, so the authored key is the one in use.
        Services::SetAnalytics(std::make_unique<LocalAnalytics>(data.Path() / LocalAnalytics::FileName, [] { return 0.0; }));
    }
    // The same order as in the other fixture: the application first, then the folder, then the
    // counters.
    ~AuthoredAnalyticsTest() override {
        app.reset();
        Assets::SetContentFolder("");
        Analytics::ResetCountersForTests();
    }
};

TEST_F(AuthoredAnalyticsTest, TheBootSceneStartsTheSdksAndTheLevelNamesTheLevelJustWon) {
    const std::vector<std::string>& build = Scenes::BuildList();
    ASSERT_GE(build.size(), 2u);
    Scenes::Load(build[0]);
    Frames(3);  // the boot scene loads, moves on to the last level, and that level's first frame runs
    // The boot scene must have moved on by itself; the test loads nothing else.
    ASSERT_NE(scene().name(), build[0]);
    ASSERT_NE(Facade::_level(), nullptr);

    auto& attribution = dynamic_cast<LocalAttribution&>(Services::Attribution());
    ASSERT_EQ(attribution.Calls().size(), 2u);
    // Checks the form of the authored key and not its value, so the key can change without
    // touching this test.
    EXPECT_TRUE(ServicesSettings::IsValidDeveloperKey(attribution.Calls()[0].developerKey));
    EXPECT_TRUE(attribution.IsStarted());

    // The database counts the win before the reporter names the level: the number stays 1.
    Facade::_stateMachine()->Push<Tarn::Core::WinState>();
    auto& analytics = dynamic_cast<LocalAnalytics&>(Services::Analytics());
    const auto& history = analytics.History();
    // Two starts, since the reporters of the boot scene and of the level each write one, and then
    // the finish of the win.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].name, "level_start");
    EXPECT_EQ(history[1].name, "level_start");
    EXPECT_EQ(history[2].name, "level_finish");
    // Only the parameters that identify the level and its result. The rest, such as the times,
    // depend on how the authored scenes run.
    const Parameters expected = {{"level_number", "1"}, {"level_name", "1"}, {"level_loop", "1"},
                                 {"result", "win"},     {"progress", "100"}};
    for (const auto& [name, value] : expected) {
        // Looks each parameter up by name, so unlike the whole-line comparisons this does not
        // depend on their order.
        auto found = std::find_if(history[2].parameters.begin(), history[2].parameters.end(),
                                  [&](const auto& p) { return p.first == name; });
        // Stops the test if the name is missing, because the next line dereferences the iterator.
        ASSERT_NE(found, history[2].parameters.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
    EXPECT_EQ(Facade::_db()->PassedLevels.Value(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
