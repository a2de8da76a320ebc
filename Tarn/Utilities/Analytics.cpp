/*
 * Reports level starts and finishes to the analytics service, and starts the social and
 * attribution services at launch. A launch hook runs OnLaunch, which notes the start time; a
 * reporter then sends level_start on its first frame and level_finish when the game finishes or,
 * in a level scene, on quitting. Both events extend DefaultParameters and go out through Send.
 * Wins and knockouts are counted before the finish event is built, so its ratio includes the level
 * just ended.
 */
#include "Tarn/Utilities/Analytics.h"

#include <cstdlib>
#include <limits>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/AttributionService.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"
#include "Engine/Services/SocialService.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// The constant exists for its initialiser, which adds the launch hook.
const bool launchHookRegistered = [] {
    Engine::Scenes::AddLaunchHook(&Analytics::OnLaunch);
    return true;
}();

std::string Whole(float seconds) { return std::to_string(Tarn::Utilities::TarnMath::Round(seconds)); }

// An SDK that is already initialised is activated at once; otherwise activation waits for the
// success callback. The second callback stops game time while the game is hidden and sets the
// scale to 1 when it is shown.
void StartSocialSdk() {
    Engine::SocialService& social = Engine::Services::Social();
    if (social.IsInitialised()) {
        social.ActivateApp();
        return;
    }
    // The callbacks capture nothing: the SDK may call them long after this scene is gone.
    social.Initialise(
        [](bool succeeded) {
            if (succeeded) {
                Engine::Services::Social().ActivateApp();
            } else {
                Engine::Log::Error("Social SDK: initialisation failed; the game goes on without it.");
            }
        },
        [](bool gameShown) { Engine::Time::SetScale(gameShown ? 1.f : 0.f); });
}

}  // namespace

void Analytics::Reflect(Engine::TypeBuilder<Analytics>& t) {
    t.Field("_logging", &Analytics::_logging, "not read at run time")
        .Field("_appName", &Analytics::_appName, "not read at run time")
        .Field("_companyName", &Analytics::_companyName, "not read at run time")
        .Field("_bundleId", &Analytics::_bundleId, "not read at run time")
        .Field("_bundleVersion", &Analytics::_bundleVersion, "not read at run time")
        .Field("_analyticsApiKey", &Analytics::_analyticsApiKey, "for the analytics service's own set-up; not read here")
        .Field("_socialApplicationId", &Analytics::_socialApplicationId, "for the social service's own set-up; not read here")
        .Field("WinToKnockoutsName", &Analytics::WinToKnockoutsName, "parameter name of the win ratio in level events");
}

bool Analytics::IsLevelScene() const { return bool(_level); }

// The level being played is one past those passed: 7 passed gives 8. Without a database it is 1.
int32_t Analytics::LevelNumber() const {
    const auto* db = Facade::_db();
    return (db ? db->PassedLevels.Value() : 0) + 1;
}

// Despite its name, timeSinceAppStart holds the clock reading taken at launch, not a duration.
float Analytics::TimeElapsedFromAppStart() const { return Engine::Time::Now() - timeSinceAppStart; }

float Analytics::LevelPlaytime() const { return Engine::Time::Now() - timeOfLevelStart; }

std::string Analytics::WinToKnockoutsPercentage() { return WinToKnockoutsText(wins, knockouts); }

// A zero on either side avoids the division: 0 wins and 3 knockouts give -3, 4 wins and 0
// knockouts give 4, and 0 with 0 gives 0.
std::string Analytics::WinToKnockoutsText(int32_t winCount, int32_t knockoutCount) {
    if (winCount == 0) return std::to_string(-int64_t(knockoutCount));
    if (knockoutCount == 0) return std::to_string(winCount);
    // In exact hundredths, so that a tie such as 0.125 goes to the even neighbour as written
    // rather than as the nearest binary fraction happens to fall.
    const int64_t numerator = int64_t(winCount) * 100;
    const int64_t denominator = int64_t(knockoutCount);
    const bool negative = (numerator < 0) != (denominator < 0);
    // Rounding works on magnitudes and the sign is put back later, so negative ratios round like
    // positive ones.
    const int64_t n = std::llabs(numerator), d = std::llabs(denominator);
    int64_t hundredths = n / d;
    const int64_t twiceRest = (n % d) * 2;
    // For 2 wins and 3 knockouts, 200 / 3 is 66 rest 2, and 4 > 3 rounds up to 0.67. For 1 and 8,
    // 100 / 8 is 12 rest 4, a tie that stays at the even 0.12; 3 and 8 tie at 37 and go to 0.38.
    if (twiceRest > d || (twiceRest == d && hundredths % 2 != 0)) ++hundredths;

    // A negative ratio that rounds to zero is written without its minus.
    std::string text = negative && hundredths != 0 ? "-" : "";
    text += std::to_string(hundredths / 100);
    const int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, the hundredths digit only when it is not:
        // 105 becomes 1.05 and 150 becomes 1.5.
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0) text += char('0' + fraction % 10);
    }
    return text;
}

void Analytics::ResetCountersForTests() {
    timeSinceAppStart = 0;
    timeOfLevelStart = 0;
    knockouts = 0;
    wins = 0;
}

void Analytics::OnLaunch() {
    Analytics* reporter = Engine::Scene::FindFirst<Analytics>();
    // Without a reporter in the scene, none of the services below is started.
    if (!reporter) return;
    reporter->_level = Engine::Scene::FindFirst<Tarn::Gameplay::Level>();
    timeSinceAppStart = Engine::Time::Now();
    StartSocialSdk();
    // Passed on as authored: the content checker is where a malformed key is reported.
    Engine::AttributionService& attribution = Engine::Services::Attribution();
    attribution.Initialise(Engine::Services::Settings().attributionDeveloperKey, "");
    attribution.Start();
    // The count covers one launch, so it starts again from 0 here.
    reporter->CompletedLevelsCount.SetValue(0);
    Engine::Log::Info("Analytics initialized! This is a first app open.");
}

// ReportLevelFinish finds three of these entries by name to correct them after a win; a renamed
// key must be changed there too.
Engine::EventParameters Analytics::DefaultParameters() const {
    const std::string number = std::to_string(LevelNumber());
    return {
        {"level_number", number},
        {"level_name", number},
        {"level_count", std::to_string(CompletedLevelsCount.Value())},
        {"level_diff", "normal"},
        {"level_loop", number},
        {"level_random", "1"},
        {"level_type", "normal"},
        {"game_mode", "classic"},
    };
}

void Analytics::Send(const char* eventName, const Engine::EventParameters& parameters) {
    Engine::AnalyticsService& service = Engine::Services::Analytics();
    service.Report(eventName, parameters);
    // Flushed after every event, since one sent while quitting has no later event to follow it.
    service.Flush();
}

void Analytics::OnFirstFrame() {
    // Looked up for this reporter itself, as OnLaunch sets the level of just the first one found;
    // OnQuit depends on it through IsLevelScene.
    _level = Find<Tarn::Gameplay::Level>();
    timeOfLevelStart = Engine::Time::Now();
    Engine::EventParameters parameters = DefaultParameters();
    parameters.emplace_back("time", Whole(TimeElapsedFromAppStart()));
    parameters.emplace_back("loses", std::to_string(knockouts));
    parameters.emplace_back(WinToKnockoutsName, WinToKnockoutsPercentage());
    Send("level_start", parameters);
}

void Analytics::OnGameFinish() { ReportLevelFinish(false); }

void Analytics::OnQuit() {
    if (IsLevelScene()) ReportLevelFinish(true);
}

void Analytics::ReportLevelFinish(bool leave) {
    const auto* machine = Facade::_stateMachine();
    // Without a state machine the level counts as not won.
    const bool won = machine && machine->WasWin();
    if (won) {
        ++wins;
    } else if (!leave) {
        // A knockout is a lost level; leaving one unfinished is not.
        ++knockouts;
    }

    Engine::EventParameters parameters = DefaultParameters();
    if (won) {
        // The database has already counted this win (it is enabled first, so its win callback
        // ran first): the level just finished is one lower.
        const std::string finished = std::to_string(LevelNumber() - 1);
        for (auto& [name, value] : parameters)
            if (name == "level_number" || name == "level_name" || name == "level_loop") value = finished;
    }
    // Leaving without a win is also sent as lose, though knockouts is not raised; progress tells
    // the two apart.
    parameters.emplace_back("result", won ? "win" : "lose");
    parameters.emplace_back("time", Whole(TimeElapsedFromAppStart()));
    parameters.emplace_back("level_playtime", Whole(LevelPlaytime()));
    parameters.emplace_back("loses", std::to_string(knockouts));
    parameters.emplace_back(WinToKnockoutsName, WinToKnockoutsPercentage());
    parameters.emplace_back("progress", leave ? "leave" : won ? "100" : "0");

    // A count at its highest value stays there.
    const int32_t count = CompletedLevelsCount.Value();
    // Lost and abandoned levels count here too. The parameters were built before this step, so the
    // first finish after launch sends level_count 0.
    CompletedLevelsCount.SetValue(count == std::numeric_limits<int32_t>::max() ? count : count + 1);
    CompletedLevelsCount.Save();
    Send("level_finish", parameters);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::Analytics, Tarn::Core::GameStateMachineUser)
