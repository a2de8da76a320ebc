#include "Tarn/Databases/GameProgressionDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/StorageError.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Databases/ProgressSave.h"

namespace Tarn::Databases {

namespace {
constexpr const char* kMoneyKey = "Money";
constexpr int64_t kFirstRunMoney = 300;

// The reward owed is saved as a 32-bit counter; it is held to that range.
int32_t StoredReward(int64_t coins) {
    return int32_t(std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Counters stop at the largest stored integer instead of wrapping round to a negative count.
int32_t PlusOne(int32_t v) { return v == std::numeric_limits<int32_t>::max() ? v : v + 1; }

// Once per launch, after the first scene has loaded.
const bool sessionReset = [] {
    Engine::Scenes::AddLaunchHook([] {
        GameProgressionDatabase* db = Tarn::Utilities::CommonGameplayFacade::_db();
        if (!db) return;
        db->CompletedLevelsPerSession.SetValue(0);
        db->PayRewardStillOwed();
    });
    return true;
}();
}  // namespace

GameProgressionDatabase::GameProgressionDatabase() : Money(kFirstRunMoney, [this] { return LoadMoney(); }) {
    const auto notNegative = [](const int32_t& v) { return v >= 0; };
    Reloads.SetCheck(notNegative);
    CompletedLevelsPerSession.SetCheck(notNegative);
    PassedLevels.SetCheck(notNegative);
    LastSceneNumber.SetCheck(notNegative);
}

int64_t GameProgressionDatabase::Coins(double amount) {
    if (std::isnan(amount)) return 0;
    const double rounded = std::nearbyint(amount);
    // 2^63 is exactly representable, so both ends compare exactly.
    if (rounded >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (rounded <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(rounded);
}

int64_t GameProgressionDatabase::AddCoins(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t GameProgressionDatabase::LoadMoney() {
    std::string problem;
    try {
        return Engine::Preferences::GetInt64(kMoneyKey, 0);
    } catch (const Engine::StorageError& error) {
        problem = error.what();
    } catch (const Engine::StorageTypeError& error) {
        problem = error.what();
    }
    // Saving over it would turn a damaged value into the first-run money for good.
    _moneyDamaged = true;
    Engine::Log::Error(problem + "; this launch plays with " + std::to_string(kFirstRunMoney) +
                       " coins and the saved money is kept");
    return kFirstRunMoney;
}

float GameProgressionDatabase::TimeElapsedFromSceneLoad() const { return Engine::Time::Now() - _timeOfSceneLoad; }

void GameProgressionDatabase::OnEnabled() {
    GameStateMachineUser::OnEnabled();
    Money.Changed.Add(this, &GameProgressionDatabase::SaveMoney);
    ProgressSave::AddResave(this, [this] {
        SaveMoney(0);
        CompletedLevelsPerSession.Save();
        PassedLevels.Save();
    });
    _timeOfSceneLoad = Engine::Time::Now();
    if (!Engine::Preferences::HasKey(kMoneyKey)) {
        // The write runs the initialiser first (reading 0), so the change to 300 is announced
        // and saved.
        GameProgressionDatabase* db = Tarn::Utilities::CommonGameplayFacade::_db();
        (db ? db : this)->Money.SetValue(kFirstRunMoney);
    }
}

void GameProgressionDatabase::OnDisabled() {
    GameStateMachineUser::OnDisabled();
    Money.Changed.Remove(this, &GameProgressionDatabase::SaveMoney);
    ProgressSave::RemoveResaves(this);
}

void GameProgressionDatabase::OnFirstFrame() {
    if (auto* level = Find<Tarn::Gameplay::Level>()) LastSceneNumber.SetValue(level->SceneNumber());
}

// The 0 is ignored; SaveMoney writes the current amount.
void GameProgressionDatabase::OnQuit() { SaveMoney(0); }

void GameProgressionDatabase::OnGameWin() {
    ProgressSave::Run("win", [this] {
        // The money in memory goes with it, so a reward paid before whose save failed is not
        // owed twice.
        SaveMoney(0);
        _rewardPaid = false;
        CompletedLevelsPerSession.SetValue(PlusOne(CompletedLevelsPerSession.Value()));
        PassedLevels.SetValue(PlusOne(PassedLevels.Value()));
        // Read after the count: the reward grows with the passed levels.
        if (const Tarn::Gameplay::Level* level = Tarn::Utilities::CommonGameplayFacade::_level())
            Engine::SaveStore::Save(RewardOwedKey, StoredReward(Coins(level->Reward())));
    });
}

void GameProgressionDatabase::PayReward(int64_t amount) {
    ProgressSave::Run("reward", [&] {
        _rewardPaid = true;
        const int64_t before = Money.Value();
        Money.SetValue(AddCoins(before, amount));
        // An unchanged value raises no change, so the debt is cleared here as well.
        if (Money.Value() == before) SaveMoney(0);
    });
}

bool GameProgressionDatabase::PayRewardStillOwed() {
    int32_t owed = 0;
    try {
        if (!Engine::SaveStore::KeyExists(RewardOwedKey)) return false;
        owed = Engine::SaveStore::Load<int32_t>(RewardOwedKey, 0);
    } catch (const Engine::StorageError& error) {
        Engine::Log::Error(std::string("GameProgressionDatabase: the owed reward cannot be read (") + error.what() +
                           "); it is left in the store");
        return false;
    }
    Engine::Log::Info("GameProgressionDatabase: paying the reward of " + std::to_string(owed) +
                      " coins still owed for the last won level");
    PayReward(owed);
    return true;
}

void GameProgressionDatabase::SaveMoney(int64_t) {
    ProgressSave::Run("money", [this] {
        // Read first: the first read is what finds a damaged value.
        const int64_t money = Money.Value();
        if (!_moneyDamaged) Engine::Preferences::SetInt64(kMoneyKey, money);
        if (_rewardPaid) Engine::SaveStore::DeleteKey(RewardOwedKey);
    });
}

void GameProgressionDatabase::Clear() {
    Engine::SaveStore::Transaction([] {
        Engine::Preferences::DeleteAll();
        Engine::SaveStore::Save("ReloadsCount", int32_t(0));
        Engine::SaveStore::Save("CompletedLevelsPerSession", int32_t(0));
        Engine::SaveStore::Save("PassedLevels", int32_t(0));
        Engine::SaveStore::Save("LastSceneNumber", int32_t(1));
        Engine::SaveStore::DeleteKey(RewardOwedKey);
        Engine::Preferences::SetInt(kMoneyKey, 0);
    });
}

}  // namespace Tarn::Databases

ENGINE_REGISTER(Tarn::Databases::GameProgressionDatabase, Tarn::Core::GameStateMachineUser)
