#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Color.h"

namespace Engine {

// The in-game debug console's model: opening behind an optional entry code, a view of the log,
// a watch list of named values that code writes and named commands that code registers. The
// panel is drawn by the renderer's debug UI from what this exposes; headless nothing draws it.
class DebugConsole {
public:
    struct LogLine {
        LogLevel level;
        std::string text;  // as written, colour markup included
        uint64_t frame;
    };
    // A run of a log line in one colour; no colour means the panel's default for the level.
    struct TextSpan {
        std::string text;
        std::optional<Color> color;
        bool operator==(const TextSpan&) const = default;
    };
    using Arguments = std::vector<std::string>;
    using Handler = std::function<void(const Arguments&)>;
    struct Command {
        int id;
        std::string name;
        std::string description;
        Handler run;
        ObjectId owner;  // the command dies with this object; none when the index is 0
    };

    static constexpr size_t DefaultLogCapacity = 500;

    // Starts collecting log lines.
    DebugConsole();
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Entry code (ServicesSettings::consoleEntryCode). Without one the panel opens at once;
    // with one it asks for the code first and opens only for the right one.
    void RequestOpen();
    bool IsAskingForCode() const { return _askingForCode; }
    // Returns whether the code opened the panel. A wrong code is logged and the panel stays shut.
    bool SubmitCode(std::string_view code);
    void Close();
    bool IsOpen() const { return _open; }

    // Log view: the newest lines written since the console was made, oldest first.
    const std::deque<LogLine>& LogLines() const { return _lines; }
    void ClearLog() { _lines.clear(); }
    void SetLogCapacity(size_t lines);
    size_t LogCapacity() const { return _capacity; }
    // Splits "<color=#RRGGBB>text</color>" markup (also #RRGGBBAA, nested) into coloured runs;
    // anything that is not well-formed markup stays as text.
    static std::vector<TextSpan> ParseMarkup(std::string_view line);

    // Watch list: values in the order their names were first written.
    void Watch(std::string_view name, std::string value);
    template <class T>
        requires(!std::is_convertible_v<T, std::string>)
    void Watch(std::string_view name, const T& value) {
        Watch(name, Text::Of(value));
    }
    void Unwatch(std::string_view name);
    const std::vector<std::pair<std::string, std::string>>& Watches() const { return _watches; }
    // The value shown under a name, or null.
    const std::string* Watched(std::string_view name) const;

    // Registers a command; a later one of the same name replaces it. With an owner the command
    // goes away with that object. The id removes exactly this registration. The description is
    // one line that starts with the name and its arguments: "SetMoney [amount]: sets the money".
    int AddCommand(std::string name, std::string description, Handler run, const Object* owner = nullptr);
    void RemoveCommand(int id);
    void RemoveCommand(std::string_view name);
    // The live commands in registration order; the pointers last until commands change.
    std::vector<const Command*> Commands() const;
    bool HasCommand(std::string_view name) const;
    // Runs a command by name. Unknown names are logged as warnings; an exception from the command
    // is logged. Returns whether the command ran to its end. "help", unless a command of that
    // name is registered, writes every live command with its arguments to the log.
    bool Execute(std::string_view name, const Arguments& arguments = {});
    // A typed line: the first word names the command, the rest are its arguments; double quotes
    // group words ("say \"two words\"") and a backslash escapes the next character.
    bool ExecuteLine(std::string_view line);
    static std::vector<std::string> SplitLine(std::string_view line);
    // The lines "help" writes: one per live command, its arguments and what it does.
    std::vector<std::string> HelpLines() const;

private:
    void OnLog(const LogEntry& entry);
    Command* Find(std::string_view name);
    void DropDeadCommands();

    int _sink = 0;
    bool _open = false;
    bool _askingForCode = false;
    size_t _capacity = DefaultLogCapacity;
    std::deque<LogLine> _lines;
    std::vector<std::pair<std::string, std::string>> _watches;
    std::vector<Command> _commands;
    int _nextCommandId = 1;
};

}  // namespace Engine
