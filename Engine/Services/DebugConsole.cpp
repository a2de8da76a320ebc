/*
 * Collects log lines, holds named watch values and runs typed commands for an in-game console.
 * From construction to destruction a log sink feeds each entry through OnLog into a bounded queue.
 * A typed line goes from ExecuteLine through SplitLine to Execute, which looks the command up with
 * Find and runs its handler guarded. Commands tied to an object are filtered or dropped by
 * resolving the owner's id at lookup, so nothing has to unregister them when the object dies.
 */
#include "Engine/Services/DebugConsole.h"

#include <algorithm>
#include <cctype>

#include "Engine/Core/Error.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/ServicesSettings.h"

namespace Engine {

// The sink captures this, so the console must stay at one address and the destructor must remove
// the sink.
DebugConsole::DebugConsole() {
    _sink = Log::AddSink([this](const LogEntry& entry) { OnLog(entry); });
}

DebugConsole::~DebugConsole() { Log::RemoveSink(_sink); }

void DebugConsole::RequestOpen() {
    if (_open) return;
    if (Services::Settings().consoleEntryCode.empty()) {
        _open = true;
        _askingForCode = false;
    } else {
        _askingForCode = true;
    }
}

// A code counts only after RequestOpen has asked for one; otherwise even the right code returns
// false. A wrong code leaves the question pending, so another attempt can follow.
bool DebugConsole::SubmitCode(std::string_view code) {
    if (!_askingForCode) return false;
    if (code != Services::Settings().consoleEntryCode) {
        Log::Warning("Debug console: wrong entry code.");
        return false;
    }
    _askingForCode = false;
    _open = true;
    return true;
}

void DebugConsole::Close() {
    _open = false;
    _askingForCode = false;
}

// With capacity 500, the 501st line pushes out the oldest. Capacity 0 stores nothing.
void DebugConsole::OnLog(const LogEntry& entry) {
    if (_capacity == 0) return;
    _lines.push_back({entry.level, entry.message, Time::FrameIndex()});
    while (_lines.size() > _capacity) _lines.pop_front();
}

// Lowering the capacity drops the oldest lines at once; raising it brings none back.
void DebugConsole::SetLogCapacity(size_t lines) {
    _capacity = lines;
    while (_lines.size() > _capacity) _lines.pop_front();
}

namespace {

// A piece of a log line. The raw view points into the caller's text, so tokens must not outlive
// it.
struct MarkupToken {
    enum Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool matched = false;
};

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

// Cuts a line into text and tags without pairing them. textStart marks the first character not yet
// in a token, and flushText skips empty stretches, so two adjacent tags have no text token between
// them.
std::vector<MarkupToken> Tokenise(std::string_view line) {
    std::vector<MarkupToken> tokens;
    size_t textStart = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) tokens.push_back({MarkupToken::Text, line.substr(textStart, end - textStart), {}});
    };
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = line.substr(i);
        if (rest.starts_with(kCloseTag)) {
            flushText(i);
            tokens.push_back({MarkupToken::Close, rest.substr(0, kCloseTag.size()), {}});
            i += kCloseTag.size();
            textStart = i;
            continue;
        }
        if (rest.starts_with(kOpenTag)) {
            size_t end = rest.find('>');
            Color color;
            // A tag with no closing bracket or an unreadable colour fails here and falls through
            // to the single step below, which leaves its characters in the pending text.
            if (end != std::string_view::npos &&
                Color::FromHex(std::string(rest.substr(kOpenTag.size(), end - kOpenTag.size())).c_str(), color)) {
                flushText(i);
                tokens.push_back({MarkupToken::Open, rest.substr(0, end + 1), color});
                i += end + 1;
                textStart = i;
                continue;
            }
        }
        ++i;
    }
    flushText(line.size());
    return tokens;
}

}  // namespace

std::vector<DebugConsole::TextSpan> DebugConsole::ParseMarkup(std::string_view line) {
    std::vector<MarkupToken> tokens = Tokenise(line);
    // Tags pair up like brackets; a tag without its partner is plain text.
    std::vector<size_t> open;
    // The stack holds indices of open tags still waiting, so a close tag pairs with the nearest
    // one. For open, "a", open, "b", close, the close at index 4 matches index 2; index 0 stays
    // unmatched and is shown as written.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == MarkupToken::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == MarkupToken::Close && !open.empty()) {
            tokens[i].matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    auto emit = [&](std::string_view text) {
        std::optional<Color> color;
        if (!colors.empty()) color = colors.back();
        // Neighbouring pieces of one colour merge, so an unmatched tag joins the text around it
        // instead of making a span of its own.
        if (!spans.empty() && spans.back().color == color) {
            spans.back().text += text;
        } else {
            spans.push_back({std::string(text), color});
        }
    };
    for (const MarkupToken& t : tokens) {
        if (t.kind == MarkupToken::Text || !t.matched) {
            emit(t.raw);
        } else if (t.kind == MarkupToken::Open) {
            colors.push_back(t.color);
        } else {
            // A matched close has its matched open earlier in the list, so the colour stack is not
            // empty here. Popping brings back the enclosing colour.
            colors.pop_back();
        }
    }
    return spans;
}

// An existing name is overwritten in place, which keeps its position in the list.
void DebugConsole::Watch(std::string_view name, std::string value) {
    for (auto& [n, v] : _watches) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    _watches.emplace_back(std::string(name), std::move(value));
}

void DebugConsole::Unwatch(std::string_view name) {
    std::erase_if(_watches, [&](const auto& w) { return w.first == name; });
}

// The pointer leads into the watch list and can dangle once a name is added or removed.
const std::string* DebugConsole::Watched(std::string_view name) const {
    for (auto& [n, v] : _watches)
        if (n == name) return &v;
    return nullptr;
}

// Both checks run before the old command is removed, so a refused registration leaves an existing
// one of that name in place. The owner is kept as an id, not a pointer, so it can be tested after
// the object is gone.
int DebugConsole::AddCommand(std::string name, std::string description, Handler run, const Object* owner) {
    if (name.empty() || std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }))
        throw ArgumentError("A console command needs a name without spaces, not \"" + name + "\".");
    if (!run) throw NullArgumentError("The console command \"" + name + "\" has nothing to run.");
    RemoveCommand(std::string_view(name));
    // Ids count up and are not handed out again, so removing by the id of a replaced command
    // leaves its successor alone.
    int id = _nextCommandId++;
    _commands.push_back({id, std::move(name), std::move(description), std::move(run), owner ? owner->id() : ObjectId{}});
    return id;
}

void DebugConsole::RemoveCommand(int id) {
    std::erase_if(_commands, [id](const Command& c) { return c.id == id; });
}

void DebugConsole::RemoveCommand(std::string_view name) {
    std::erase_if(_commands, [name](const Command& c) { return c.name == name; });
}

void DebugConsole::DropDeadCommands() {
    std::erase_if(_commands, [](const Command& c) { return c.owner.index != 0 && !ObjectTable::Resolve(c.owner); });
}

// Erases commands of dead owners first, so a match is live. The pointer holds only until the
// command list changes.
DebugConsole::Command* DebugConsole::Find(std::string_view name) {
    DropDeadCommands();
    for (auto& c : _commands)
        if (c.name == name) return &c;
    return nullptr;
}

// Being const, this skips commands of dead owners rather than erasing them.
std::vector<const DebugConsole::Command*> DebugConsole::Commands() const {
    std::vector<const Command*> out;
    for (auto& c : _commands)
        if (c.owner.index == 0 || ObjectTable::Resolve(c.owner)) out.push_back(&c);
    return out;
}

bool DebugConsole::HasCommand(std::string_view name) const {
    for (auto* c : Commands())
        if (c->name == name) return true;
    return false;
}

std::vector<std::string> DebugConsole::HelpLines() const {
    std::vector<std::string> lines;
    for (const Command* c : Commands()) {
        // A description that already starts with the name is used as it is. Otherwise name "god"
        // with "toggles damage" becomes "god: toggles damage", and an empty description leaves
        // just "god".
        if (c->description.starts_with(c->name)) {
            lines.push_back(c->description);
        } else {
            lines.push_back(c->description.empty() ? c->name : c->name + ": " + c->description);
        }
    }
    lines.push_back("help: lists these commands");
    return lines;
}

bool DebugConsole::Execute(std::string_view name, const Arguments& arguments) {
    Command* command = Find(name);
    // The lookup comes first, so a registered "help" takes precedence over the built-in one.
    if (!command && name == "help") {
        for (const std::string& line : HelpLines()) Log::Info(line);
        return true;
    }
    if (!command) {
        Log::Warning("Debug console: unknown command \"" + std::string(name) + "\" (\"help\" lists the commands).");
        return false;
    }
    // A copy: the command may remove or replace itself while it runs.
    Handler run = command->run;
    return Guarded([&] { return "Debug console command \"" + std::string(name) + "\""; }, [&] { run(arguments); });
}

// Splits at whitespace outside quotes: give "two words" 5 yields three words. The backslash is
// tested first, so it also escapes inside quotes; as the last character it is kept literally. An
// unclosed quote runs to the end of the line.
std::vector<std::string> DebugConsole::SplitLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    // inWord is tracked apart from the word's content, so a pair of quotes with nothing between
    // them still yields an empty argument.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word
            // is built.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// "SetMoney 50" runs SetMoney with the one argument "50". A blank line returns false without a
// warning.
bool DebugConsole::ExecuteLine(std::string_view line) {
    std::vector<std::string> words = SplitLine(line);
    if (words.empty()) return false;
    std::string name = std::move(words.front());
    words.erase(words.begin());
    return Execute(name, words);
}

}  // namespace Engine
