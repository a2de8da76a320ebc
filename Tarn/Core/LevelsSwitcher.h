#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Tarn/Core/GameStateMachineUser.h"
#include "Tarn/Databases/DataContainer.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Picks and instantiates the level template of the gameplay settings' levels on enable: the
// next one after a win (in list order the first time through, then looping in order or
// shuffled from minRepeatLevel on), the same one after a loss. The pick and the win flag live
// in the save store under "LastShuffledIndex" and "IsLastLevelWin" followed by the unique name.
class LevelsSwitcher : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<LevelsSwitcher>& t);

    // Authored.
    int32_t minRepeatLevel = 1;        // 1-based first level that takes part in looping
    bool _isRandomOnLoop = true;       // after the last level: shuffled, else in order
    int32_t _randomMinDistance = 0;    // a shuffled pick differs from the last by more than this
    std::string _uniqueContainerName = "Levels";
    int32_t _debugCurrentLevel = -1;   // 1 or more: always this 1-based level
    int32_t _debugPassedLevels = 0;    // written by UpdatePassedLevels

    // Authoring and debugging: passed levels set to _debugPassedLevels, the pick forgotten.
    void UpdatePassedLevels();

    void OnEnabled() override;

    // Index in the level list of the template this switcher instantiated; -1 before or without.
    int32_t LoadedLevelIndex() const { return _loadedIndex; }

protected:
    void OnGameWin() override;

private:
    // The default choice: its index is stored, then instantiated.
    void PickAndInstantiate(int count);
    int PickIndex(int passed, int count);
    // Instantiates the template at index, or (logged) a random valid one; returns the index
    // instantiated, -1 when no entry of the list can be.
    int Instantiate(int index, int count, bool storeFallback);

    std::optional<Tarn::Databases::DataContainer<int32_t>> _lastLoadedLevelIndex;
    std::optional<Tarn::Databases::DataContainer<bool>> _isLastLevelWin;
    int32_t _loadedIndex = -1;
};

}  // namespace Tarn
