/*
 * Maps Key values to their names and back through one table whose positions are the enumeration's
 * numeric values. KeyName indexes it, KeyFromName searches it, and a static initialiser passes the
 * same pairs to RegisterEnum, so all three agree as long as the table keeps the enumeration's
 * order.
 */
#include "Engine/Input/Key.h"

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Reflection.h"

namespace Engine {

namespace {
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash",
    "Backslash", "BackQuote",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
};
// A missing name leaves the last slot empty and fails here; two names swapped in the middle would
// still pass.
static_assert(kNames.back() == "KeypadPeriod", "key names out of step with the enumeration");

[[maybe_unused]] const bool registered = [] {
    std::vector<EnumEntry> entries;
    entries.reserve(kNames.size());
    for (size_t i = 0; i < kNames.size(); ++i) entries.push_back({std::string(kNames[i]), int64_t(i)});
    RegisterEnum<Key>(std::move(entries));
    return true;
}();
}  // namespace

std::string_view KeyName(Key key) {
    // Negative values, Key::Count and anything above it give "None".
    int i = int(key);
    return i >= 0 && i < kKeyCount ? kNames[size_t(i)] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // The match is exact, so "space" gives Key::None. Slot 0 can be skipped because "None" falls
    // through to the same result.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return Key(int(i));
    return Key::None;
}

}  // namespace Engine
