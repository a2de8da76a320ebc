/*
 * Keeps the player's money in the preferences and the level counters in the save store. Money is
 * read from its key on first access; while the database is enabled, a change raises Changed, which
 * runs SaveMoney and writes the amount back as an integer. The counters are DataContainers that
 * read and write the store directly, so a win needs no extra save step.
 */
#include "Tarn/Databases/GameProgressionDatabase.h"

#include <cmath>
#include <limits>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/Level.h"

namespace Tarn::Databases {

namespace {
constexpr const char* kMoneyKey = "Money";
constexpr float kFirstRunMoney = 300;

// Nearest integer, halves to the even neighbour, kept inside the range of the stored integer.
int32_t StoredMoney(float money) {
    // NaN fails both range checks below and would reach the integer cast, whose result is then
    // undefined.
    if (std::isnan(money)) return 0;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(double(money));
    if (rounded >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

// Once per launch, after the first scene has loaded.
const bool sessionReset = [] {
    Engine::Scenes::AddLaunchHook([] {
        // The facade may have no database in the first scene; the reset is then skipped.
        if (GameProgressionDatabase* db = Tarn::Utilities::CommonGameplayFacade::_db()) db->CompletedLevelsPerSession.SetValue(0);
    });
    return true;
}();
}  // namespace

// The 300 given here is not what a reader gets: the initialiser replaces it with the stored
// integer before the first read or write.
GameProgressionDatabase::GameProgressionDatabase()
    : Money(kFirstRunMoney, [] { return float(Engine::Preferences::GetInt(kMoneyKey, 0)); }) {}

float GameProgressionDatabase::TimeElapsedFromSceneLoad() const { return Engine::Time::Now() - _timeOfSceneLoad; }

void GameProgressionDatabase::OnEnabled() {
    GameStateMachineUser::OnEnabled();
    // Must come before the first-run grant, because the new amount is saved through this
    // subscription.
    Money.Changed.Add(this, &GameProgressionDatabase::SaveMoney);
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
}

void GameProgressionDatabase::OnFirstFrame() {
    if (auto* level = Find<Tarn::Gameplay::Level>()) LastSceneNumber.SetValue(level->SceneNumber());
}

// The 0 is ignored; SaveMoney writes the current amount.
void GameProgressionDatabase::OnQuit() { SaveMoney(0); }

void GameProgressionDatabase::OnGameWin() {
    CompletedLevelsPerSession.SetValue(CompletedLevelsPerSession.Value() + 1);
    PassedLevels.SetValue(PassedLevels.Value() + 1);
}

void GameProgressionDatabase::SaveMoney(float) { Engine::Preferences::SetInt(kMoneyKey, StoredMoney(Money.Value())); }

// DeleteAll has to run first, since it would also erase the money written at the end. That write
// leaves the key present with 0, so a later enable does not grant 300.
void GameProgressionDatabase::Clear() {
    Engine::Preferences::DeleteAll();
    Engine::SaveStore::Save("ReloadsCount", int32_t(0));
    Engine::SaveStore::Save("CompletedLevelsPerSession", int32_t(0));
    Engine::SaveStore::Save("PassedLevels", int32_t(0));
    Engine::SaveStore::Save("LastSceneNumber", int32_t(1));
    Engine::Preferences::SetInt(kMoneyKey, 0);
}

}  // namespace Tarn::Databases

ENGINE_REGISTER(Tarn::Databases::GameProgressionDatabase, Tarn::Core::GameStateMachineUser)
