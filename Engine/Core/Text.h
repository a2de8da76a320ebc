#pragma once
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {
class Object;

// Text of values as the system shows them.
namespace Text {
// Shortest text that reads back to the same number: 58, 1.5, -0.25, 1E+20 style avoided.
std::string Number(double value);
std::string Number(float value);
std::string Number(int value);
std::string Number(long value);
std::string Number(long long value);
std::string Number(unsigned value);
std::string Number(unsigned long value);
std::string Number(unsigned long long value);

// The text form of an object for log messages; "null" for an absent or destroyed one.
std::string Of(const Object* object);
inline std::string Of(const std::string& s) { return s; }
inline std::string Of(std::string_view s) { return std::string(s); }
inline std::string Of(const char* s) { return s ? s : ""; }
inline std::string Of(bool b) { return b ? "True" : "False"; }
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
std::string Of(T v) {
    return Number(v);
}
template <class T>
    requires requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; }
std::string Of(const T& v) {
    return v.ToString();
}
template <class T>
    requires(std::is_base_of_v<Object, T>)
std::string Of(const T* v) {
    return Of(static_cast<const Object*>(v));
}

// "{0} can't go after {1}" style formatting; "{{" and "}}" give braces; a placeholder without
// an argument stays as it is.
std::string FormatList(std::string_view format, std::initializer_list<std::string> args);
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return FormatList(format, {Of(args)...});
}
}  // namespace Text

}  // namespace Engine
