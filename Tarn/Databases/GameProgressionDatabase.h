#pragma once
#include <cstdint>

#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Databases/DataContainer.h"
#include "Tarn/Databases/TrackableValue.h"

namespace Tarn::Databases {

// The player's progress: money in the preference store ("Money", a 64-bit whole number; a value
// older saves hold as a float reads as its nearest whole number), the counters in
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
    // Whole coins: exact at any size a player can reach, where a float rounds past 2^24.
    Tarn::Common::TrackableValue<int64_t> Money;

    // `amount` as whole coins: the nearest whole number, halves to the even neighbour, NaN as 0,
    // held inside the 64-bit range.
    static int64_t Coins(double amount);
    // a + b, stopping at the ends of the 64-bit range instead of wrapping.
    static int64_t AddCoins(int64_t a, int64_t b);
    DataContainer<int32_t> LastSceneNumber{"LastSceneNumber", 1};

    // Game time of the last enable.
    float TimeOfSceneLoad() const { return _timeOfSceneLoad; }
    float TimeElapsedFromSceneLoad() const;

    static constexpr const char* RewardOwedKey = "RewardOwed";

    // Credits `amount` as the owed reward: the money and the cleared debt are saved together.
    void PayReward(int64_t amount);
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
    void SaveMoney(int64_t ignored);
    // The saved money; an unreadable value is reported, kept in the store and played without.
    int64_t LoadMoney();

    float _timeOfSceneLoad = 0;
    // The owed reward is in the money held in memory, so the next save of the money clears it.
    bool _rewardPaid = false;
    bool _moneyDamaged = false;
};

}  // namespace Tarn::Databases
