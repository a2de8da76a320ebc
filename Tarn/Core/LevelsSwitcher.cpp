/*
 * Chooses a level template when the component is enabled and instantiates it. OnEnabled reads the
 * saved index and win flag, then either replays that index or lets PickIndex derive a new one from
 * the passed-level count. Instantiate creates the template or falls back to another entry.
 * OnGameWin raises the flag that a later enable reads, so the result of one play reaches the next
 * through the save store. The passed count is only read here, except in UpdatePassedLevels, which
 * overwrites it.
 */
#include "Tarn/Core/LevelsSwitcher.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn {

using Tarn::Utilities::CommonGameplayFacade;

namespace {
const std::vector<Engine::Ptr<Engine::SceneObject>>* Levels() {
    const auto* settings = CommonGameplayFacade::_gameData();
    return settings ? &settings->levels : nullptr;
}
}  // namespace

void LevelsSwitcher::Reflect(Engine::TypeBuilder<LevelsSwitcher>& t) {
    t.Field("minRepeatLevel", &LevelsSwitcher::minRepeatLevel, "1-based number of the first level that is played again once every level is passed")
        .Field("_isRandomOnLoop", &LevelsSwitcher::_isRandomOnLoop, "after the last level: shuffled (true) or in order (false)")
        .Field("_randomMinDistance", &LevelsSwitcher::_randomMinDistance, "a shuffled pick differs from the previous level by more than this")
        .Field("_uniqueContainerName", &LevelsSwitcher::_uniqueContainerName, "suffix of the save keys, so that several switchers can coexist")
        .Field("_debugCurrentLevel", &LevelsSwitcher::_debugCurrentLevel, "when 1 or more, always load this 1-based level")
        .Field("_debugPassedLevels", &LevelsSwitcher::_debugPassedLevels, "value that UpdatePassedLevels writes as the passed levels")
        .Method("UpdatePassedLevels", &LevelsSwitcher::UpdatePassedLevels);
}

void LevelsSwitcher::OnEnabled() {
    GameStateMachineUser::OnEnabled();
    const auto* levels = Levels();
    if (!levels || levels->empty()) return;
    const int count = int(levels->size());

    // The debug level is 1-based, so 3 loads index 2. This path returns before the save containers
    // are touched and passes false for storeFallback, which keeps the saved pick and win flag as
    // they were.
    if (_debugCurrentLevel >= 1) {
        Instantiate(_debugCurrentLevel - 1, count, false);
        return;
    }

    _lastLoadedLevelIndex.emplace("LastShuffledIndex" + _uniqueContainerName, -1);
    _isLastLevelWin.emplace("IsLastLevelWin" + _uniqueContainerName, true);

    const int last = _lastLoadedLevelIndex->Value();
    // A negative index means that no pick is stored, so there is nothing to replay and a level is
    // chosen even when the win flag is down.
    if (_isLastLevelWin->Value() || last < 0) {
        PickAndInstantiate(count);
    } else if (last >= count) {
        // The list was shortened since: the level to replay is gone.
        Engine::Log::Error(Engine::Text::Format(
            "LevelsSwitcher: the stored level index {0} is beyond the {1} levels; a level is chosen anew.", last, count));
        PickAndInstantiate(count);
    } else {
        Instantiate(last, count, true);
    }
    // Lowered only after the branch above has read it. From here until OnGameWin the level counts
    // as not won, so leaving it midway leads to a replay just as a loss does.
    _isLastLevelWin->SetValue(false);
}

void LevelsSwitcher::OnGameWin() {
    // The container is empty until OnEnabled has gone past its debug branch, hence the check.
    if (_isLastLevelWin) _isLastLevelWin->SetValue(true);
}

void LevelsSwitcher::UpdatePassedLevels() {
    if (auto* db = CommonGameplayFacade::_db()) db->PassedLevels.SetValue(_debugPassedLevels);
    // With the pick forgotten, the next normal enable chooses from the new passed count instead of
    // replaying the old level, even after a loss.
    if (_lastLoadedLevelIndex) _lastLoadedLevelIndex->SetValue(-1);
}

void LevelsSwitcher::PickAndInstantiate(int count) {
    const auto* db = CommonGameplayFacade::_db();
    const int index = PickIndex(db ? db->PassedLevels.Value() : 0, count);
    // The order matters: PickIndex still needs the previous index, and Instantiate may replace the
    // stored value with its fallback, which a later write here would undo.
    _lastLoadedLevelIndex->SetValue(index);
    Instantiate(index, count, true);
}

int LevelsSwitcher::PickIndex(int passed, int count) {
    // The passed count doubles as the 0-based index of the next level: with 5 levels, counts 0 to
    // 4 return themselves and 5 is the first to reach the looping code.
    if (passed <= count - 1) return passed;

    int start = minRepeatLevel - 1;
    if (start < 0 || start >= count) {
        // Moves a bad start to the nearest valid index, so that count - start below is at least 1
        // and the modulo can't divide by zero.
        const int used = std::clamp(start, 0, count - 1);
        Engine::Log::Error(Engine::Text::Format(
            "LevelsSwitcher: minRepeatLevel {0} is outside the {1} levels; level {2} is used.", minRepeatLevel, count,
            used + 1));
        start = used;
    }
    // With 5 levels and start 1, 7 passed gives 1 + 7 % 4 = 4, the last index, and 8 passed gives
    // 1 + 8 % 4 = 1, back at the start.
    if (!_isRandomOnLoop) return start + passed % (count - start);

    const int last = _lastLoadedLevelIndex->Value();
    std::vector<int> candidates;
    // With 6 levels, start 0, last 2 and distance 1, the candidates are 0, 4 and 5. The separate
    // test against last matters for a negative distance, which would otherwise let the same level
    // through.
    for (int b = start; b < count; ++b)
        if (b != last && (b < last - _randomMinDistance || b > last + _randomMinDistance)) candidates.push_back(b);
    if (candidates.empty()) {
        // Too few levels for the distance: the distance gives way first, then the repeat rule.
        for (int b = start; b < count; ++b)
            if (b != last) candidates.push_back(b);
        // Reached when the looping range holds a single level and it was also the last one;
        // repeating it is then the only choice.
        if (candidates.empty()) candidates.push_back(start);
        Engine::Log::Error(Engine::Text::Format(
            "LevelsSwitcher: no level of {0} to {1} is farther than {2} from level {3}; the distance is not kept.",
            start + 1, count, _randomMinDistance, last + 1));
    }
    return candidates[size_t(Engine::Random::Range(0, int(candidates.size())))];
}

int LevelsSwitcher::Instantiate(int index, int count, bool storeFallback) {
    // Dereferenced unchecked: the calls all start in OnEnabled, which has already returned if the
    // settings are absent or the list is empty.
    const auto& levels = *Levels();
    std::string problem;
    if (index < 0 || index >= count) {
        problem = "there is no such entry";
    } else if (!levels[size_t(index)]) {
        problem = "the entry is empty";
    } else {
        try {
            Engine::Instantiate(*levels[size_t(index)]);
            // Set only once the template has been created, so a failed attempt leaves the earlier
            // value in place.
            _loadedIndex = index;
            return index;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }

    std::vector<int> valid;
    // Leaves out the index that has just failed, along with empty entries, so the fallback can't
    // draw it again.
    for (int i = 0; i < count; ++i)
        if (i != index && levels[size_t(i)]) valid.push_back(i);
    Engine::Log::Error(Engine::Text::Format("LevelsSwitcher: level {0} can't be instantiated ({1}); {2}", index + 1, problem,
                                            valid.empty() ? "no level is loaded." : "a random level is loaded instead."));
    if (valid.empty()) return -1;
    const int fallback = valid[size_t(Engine::Random::Range(0, int(valid.size())))];
    // The fallback gets a single try; if that fails too, neither the loaded index nor the stored
    // pick changes.
    if (!Engine::Guarded("LevelsSwitcher: the random level", [&] { Engine::Instantiate(*levels[size_t(fallback)]); }))
        return -1;
    _loadedIndex = fallback;
    // A replay after a loss then repeats the level that was actually played.
    if (storeFallback && _lastLoadedLevelIndex) _lastLoadedLevelIndex->SetValue(fallback);
    return fallback;
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::LevelsSwitcher, Tarn::Core::GameStateMachineUser)
