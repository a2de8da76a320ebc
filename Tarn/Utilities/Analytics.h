#pragma once
#include <cstdint>
#include <string>

#include "Engine/Core/Ptr.h"
#include "Engine/Services/AnalyticsService.h"
#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Databases/DataContainer.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Tarn::Gameplay {
class Level;
}

namespace Tarn {

// The level reporter: "level_start" on its first frame in every scene, "level_finish" when the
// level is won or lost and when the application quits in a level scene. Once per launch (after
// the first scene has loaded) it also starts the social and attribution SDKs and zeroes
// CompletedLevelsCount. The counters the events carry are process-wide.
class Analytics : public Tarn::Core::GameStateMachineUser {
public:
    static constexpr const char* LevelCountKey = "LevelCount";

    static void Reflect(Engine::TypeBuilder<Analytics>& t);

    // Authored for the outside services' own set-up; nothing here reads them.
    bool _logging = false;
    std::string _appName;
    std::string _companyName = "Tarn Games";
    std::string _bundleId = "tarn.games.proto";
    int32_t _bundleVersion = 1;
    std::string _analyticsApiKey;
    std::string _socialApplicationId;

    // Finish events sent since launch (zeroed by the launch hook).
    Tarn::Databases::DataContainer<int32_t> CompletedLevelsCount{"CompletedLevelsCount", 0, true, true};
    std::string WinToKnockoutsName = "wins_too_knockouts";

    // Game time at the launch hook and at the last level start; levels won and lost.
    static inline float timeSinceAppStart = 0;
    static inline float timeOfLevelStart = 0;
    static inline int32_t knockouts = 0;
    static inline int32_t wins = 0;

    bool IsLevelScene() const;
    bool IsBootScene() const { return !IsLevelScene(); }
    // 1-based number of the level being played: passed levels + 1.
    int32_t LevelNumber() const;
    float TimeElapsedFromAppStart() const;
    float LevelPlaytime() const;
    // wins / knockouts to two decimals (halves to even), or -knockouts without wins, or wins
    // without knockouts; "." as the decimal point.
    static std::string WinToKnockoutsPercentage();
    // The text for any pair of counts, as WinToKnockoutsPercentage writes it.
    static std::string WinToKnockoutsText(int32_t winCount, int32_t knockoutCount);

    // Tests run many launches in one process: this puts the process-wide counters back.
    static void ResetCountersForTests();

    // The launch hook: registered once per process, run by every application after its first
    // scene load.
    static void OnLaunch();

    void OnFirstFrame() override;
    void OnQuit() override;

protected:
    void OnGameFinish() override;

private:
    Engine::EventParameters DefaultParameters() const;
    void ReportLevelFinish(bool leave);
    static void Send(const char* eventName, const Engine::EventParameters& parameters);

    Engine::Ptr<Tarn::Gameplay::Level> _level;
};

}  // namespace Tarn
