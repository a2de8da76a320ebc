/*
 * Offers five cheats that reach the game through the gameplay facade: two write the progression
 * database, two push a state to the state machine and one reloads the scene. Keys, reflected
 * method names and console commands share the same methods, but only the console route checks that
 * the console is open and validates typed words. OnEnabled registers the commands and keeps their
 * ids, which OnDisabled needs to remove them. A missing facade object makes a cheat do nothing
 * rather than fail.
 */
#include "Tarn/Utilities/CheatConsole.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/Services.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn {

using Facade = Tarn::Utilities::CommonGameplayFacade;
using Arguments = Engine::DebugConsole::Arguments;

namespace {

// The whole word as a number, in the same form whatever the locale.
template <class T>
std::optional<T> Parse(const std::string& word) {
    T value{};
    const char* end = word.data() + word.size();
    // from_chars skips no leading space, takes no plus sign and stops at the first character that
    // does not fit, so "12" parses while "+12", " 12" and "12x" are refused, as is a number too
    // large for T.
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Callers refuse before they touch the game, which is what makes the closing words of the message
// true.
void Refuse(const std::string& command, const std::string& why) {
    Engine::Log::Warning("Cheat \"" + command + "\": " + why + "; nothing changed.");
}

// Cheats typed into the console are for whoever got past its entry code.
bool ConsoleIsOpen(const char* command) {
    if (Engine::Services::Console().IsOpen()) return true;
    Refuse(command, "the debug console is not open");
    return false;
}

bool NoArguments(const char* command, const Arguments& arguments) {
    if (arguments.empty()) return true;
    Refuse(command, "it takes no arguments");
    return false;
}

bool AtMostOneArgument(const char* command, const Arguments& arguments) {
    if (arguments.size() <= 1) return true;
    Refuse(command, "it takes at most one number, not " + std::to_string(arguments.size()) + " words");
    return false;
}

Tarn::Databases::GameProgressionDatabase* Database(const char* command) {
    auto* db = Facade::_db();
    if (!db) Engine::Log::Warning(std::string("Cheat \"") + command + "\": there is no progression database in this scene.");
    return db;
}

}  // namespace

void CheatConsole::Reflect(Engine::TypeBuilder<CheatConsole>& t) {
    t.Field("_money", &CheatConsole::_money, "money SetMoney writes when given no number")
        .Field("_levelsPassed", &CheatConsole::_levelsPassed, "passed levels LevelsPassed writes when given no number")
        .Field("_keyShortcuts", &CheatConsole::_keyShortcuts, "Space wins and R reloads the level, outside the console")
        .Method("SetMoney", &CheatConsole::SetMoney)
        .Method("LevelsPassed", &CheatConsole::LevelsPassed)
        .Method("PushWin", &CheatConsole::PushWin)
        .Method("PushLose", &CheatConsole::PushLose)
        .Method("ReloadLevel", &CheatConsole::ReloadLevel);
}

void CheatConsole::SetMoney() { ApplyMoney(_money); }

void CheatConsole::LevelsPassed() { ApplyLevelsPassed(_levelsPassed); }

// Shared by the authored amount and a typed one; Coins turns the plain number into the form that
// Money takes.
void CheatConsole::ApplyMoney(double money) {
    if (auto* db = Database("SetMoney")) db->Money.SetValue(db->Coins(money));
}

void CheatConsole::ApplyLevelsPassed(int32_t levels) {
    if (auto* db = Database("LevelsPassed")) db->PassedLevels.SetValue(levels);
}

void CheatConsole::PushWin() {
    // Each push gets a state object of its own, and without a state machine the call does nothing.
    if (auto* machine = Facade::_stateMachine()) machine->Push(std::make_shared<Tarn::Core::WinState>(), false);
}

void CheatConsole::PushLose() {
    if (auto* machine = Facade::_stateMachine()) machine->Push(std::make_shared<Tarn::Core::LoseState>(), false);
}

void CheatConsole::ReloadLevel() {
    if (auto* loader = Facade::_sceneLoader()) loader->ReloadCurrentScene();
}

void CheatConsole::OnFrame() {
    if (!_keyShortcuts) return;
    // The two keys are tested separately, so pressing both in one frame pushes the win first and
    // then asks for the reload.
    if (Engine::Input::KeyPressed(Engine::Key::Space)) PushWin();
    if (Engine::Input::KeyPressed(Engine::Key::R)) ReloadLevel();
}

void CheatConsole::AddCommand(const char* name, const char* description, Engine::DebugConsole::Handler run) {
    // The open check sits inside the wrapper, so it runs at each use and not just at registration.
    // The wrapper keeps name as a bare pointer, so the text must outlive the command; the string
    // literals passed here do.
    _commands.push_back(Engine::Services::Console().AddCommand(
        name, description,
        [name, run = std::move(run)](const Arguments& arguments) {
            if (ConsoleIsOpen(name)) run(arguments);
        },
        this));
}

void CheatConsole::OnEnabled() {
    // The handlers run only while this component lives: the console drops commands with their
    // owner, and OnDisabled takes them away before that.
    AddCommand("SetMoney", "SetMoney [amount]: sets the money (default: the authored amount)", [this](const Arguments& a) {
        if (!AtMostOneArgument("SetMoney", a)) return;
        if (a.empty()) return SetMoney();
        // from_chars accepts "inf" and "nan" for a double, so a successful parse still needs the
        // finite test.
        std::optional<double> money = Parse<double>(a[0]);
        // Beyond ±2^63 a whole number of coins cannot hold it.
        if (!money || !std::isfinite(*money) || std::abs(*money) >= 9223372036854775808.0)
            return Refuse("SetMoney", "\"" + a[0] + "\" is not a whole number of coins");
        ApplyMoney(*money);
    });
    AddCommand("LevelsPassed", "LevelsPassed [count]: sets the passed levels (default: the authored count)",
               [this](const Arguments& a) {
                   if (!AtMostOneArgument("LevelsPassed", a)) return;
                   if (a.empty()) return LevelsPassed();
                   // Parsing as int32_t already turns away "2.5" and "3000000000", which leaves
                   // only the sign to check.
                   std::optional<int32_t> levels = Parse<int32_t>(a[0]);
                   if (!levels || *levels < 0)
                       return Refuse("LevelsPassed", "\"" + a[0] + "\" is not a whole number of levels from 0 up");
                   ApplyLevelsPassed(*levels);
               });
    AddCommand("PushWin", "PushWin: wins the level", [this](const Arguments& a) {
        if (NoArguments("PushWin", a)) PushWin();
    });
    AddCommand("PushLose", "PushLose: loses the level", [this](const Arguments& a) {
        if (NoArguments("PushLose", a)) PushLose();
    });
    AddCommand("ReloadLevel", "ReloadLevel: loads the current scene again", [this](const Arguments& a) {
        if (NoArguments("ReloadLevel", a)) ReloadLevel();
    });
}

void CheatConsole::OnDisabled() {
    Engine::DebugConsole& console = Engine::Services::Console();
    for (int id : _commands) console.RemoveCommand(id);
    // Emptied so that enabling again starts a fresh list and a removed id is not handed back to
    // the console.
    _commands.clear();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::CheatConsole, Tarn::Utilities::SmartScript)
