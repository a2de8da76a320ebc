#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Databases/DataContainer.h"
#include "Tarn/Databases/TrackableValue.h"

namespace Tarn::Databases {

// The player's progress: money in the preference store ("Money", an integer), the counters in
// the save store. One per scene; every scene's database shares the stores. A first run (no
// "Money" key) grants 300; a win counts into PassedLevels and CompletedLevelsPerSession; the
// latter is zeroed once per launch. The win also records the level's reward as owed ("RewardOwed"
// in the save store, in the win's transaction); PayReward pays it and clears it in one
// transaction, and a launch that finds a reward still owed (the game was stopped between the win
// and the claim) pays it.
class GameProgressionDatabase : public Tarn::Core::GameStateMachineUser {
public:
    GameProgressionDatabase();

    DataContainer<int32_t> Reloads{"ReloadsCount", 0};
    DataContainer<int32_t> CompletedLevelsPerSession{"CompletedLevelsPerSession", 0};
    DataContainer<int32_t> PassedLevels{"PassedLevels", 0};
    Tarn::Common::TrackableValue<float> Money;
    DataContainer<int32_t> LastSceneNumber{"LastSceneNumber", 1};

    // Game time of the last enable.
    float TimeOfSceneLoad() const { return _timeOfSceneLoad; }
    float TimeElapsedFromSceneLoad() const;

    static constexpr const char* RewardOwedKey = "RewardOwed";

    // Credits `amount` as the owed reward: the money and the cleared debt are saved together.
    void PayReward(float amount);
    // Pays a reward found owed in the store at launch; false when none was owed.
    bool PayRewardStillOwed();

    // Erases all progress: every preference, and this database's save-store keys back to their
    // defaults. Other save-store keys stay.
    static void Clear();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnQuit() override;

protected:
    void OnGameWin() override;

private:
    void SaveMoney(float ignored);
    // The saved money; an unreadable value is reported, kept in the store and played without.
    float LoadMoney();

    float _timeOfSceneLoad = 0;
    // The owed reward is in the money held in memory, so the next save of the money clears it.
    bool _rewardPaid = false;
    bool _moneyDamaged = false;
};

}  // namespace Tarn::Databases
