#pragma once
#include <string_view>

namespace Engine {

// Keyboard keys by their position on a US layout. The window layer maps platform key codes
// onto these; content names them by the enumerator's name ("A", "Alpha1", "Space", "F5").
enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash,
    BackQuote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};

inline constexpr int kKeyCount = int(Key::Count);

// The enumerator's name ("LeftArrow"); "None" for values outside the enumeration.
std::string_view KeyName(Key key);
// The key of that name, Key::None when there is none.
Key KeyFromName(std::string_view name);

}  // namespace Engine
