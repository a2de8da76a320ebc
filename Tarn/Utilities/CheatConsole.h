#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Services/DebugConsole.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Development shortcuts: Space forces a win and R reloads the level, every frame (unless
// _keyShortcuts is off, as in the shipped level, where only the console offers them); the five
// operations are also bound to authored buttons (by name) and offered as debug-console commands
// of the same names, which run only while the console is open (behind its entry code).
// "SetMoney" and "LevelsPassed" take an optional number in place of the authored one.
class CheatConsole : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<CheatConsole>& t);

    float _money = 0;
    int32_t _levelsPassed = 0;
    bool _keyShortcuts = true;

    // The database's Money and PassedLevels take the authored values.
    void SetMoney();
    void LevelsPassed();
    // A new WinState or LoseState, refused by the machine with its logged message when it may
    // not follow.
    void PushWin();
    void PushLose();
    void ReloadLevel();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ApplyMoney(double money);
    void ApplyLevelsPassed(int32_t levels);
    void AddCommand(const char* name, const char* description, Engine::DebugConsole::Handler run);

    std::vector<int> _commands;
};

}  // namespace Tarn
