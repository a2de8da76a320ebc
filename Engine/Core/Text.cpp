/*
 * Turns numbers, objects and format strings into text. The Number overloads share two templates
 * built on std::to_chars, which ignores the locale, so a decimal point stays a point on any
 * machine. FormatList receives arguments that are already text and makes a single pass over the
 * format, so braces inside an argument are not expanded again.
 */
#include "Engine/Core/Text.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine::Text {
namespace {
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which compares equal to 0 and would otherwise print as "-0".
    if (value == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // Prefer plain notation for everyday magnitudes.
    if (s.find('e') != std::string::npos && std::fabs(value) >= F(1e-5) && std::fabs(value) < F(1e15)) {
        // Plain to_chars picks the shorter form, so 100000.0 first gives "1e+05" and is rewritten
        // here as "100000". The magnitude limits keep the fixed form well inside buf; 1e20 keeps
        // its exponent.
        auto f = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        s.assign(buf, f.ptr);
    }
    return s;
}
template <class I>
std::string IntText(I v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string Number(double value) { return FloatText(value); }
std::string Number(float value) { return FloatText(value); }
std::string Number(int value) { return IntText(value); }
std::string Number(long value) { return IntText(value); }
std::string Number(long long value) { return IntText(value); }
std::string Number(unsigned value) { return IntText(value); }
std::string Number(unsigned long value) { return IntText(value); }
std::string Number(unsigned long long value) { return IntText(value); }

std::string Of(const Object* object) {
    if (!object || !object->IsAlive()) return "null";
    return object->ToString();
}

std::string FormatList(std::string_view format, std::initializer_list<std::string> args) {
    std::vector<const std::string*> list;
    for (auto& a : args) list.push_back(&a);
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" becomes the literal "{0}" and
        // takes no argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                size_t n = 0;
                auto [p, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), n);
                // The whole text between the braces must be a number with a matching argument.
                // With one argument, "{0}" is replaced, while "{1}", "{}" and "{0:x}" fall through
                // and are copied character by character.
                if (ec == std::errc() && p == inner.data() + inner.size() && !inner.empty() && n < list.size()) {
                    out += *list[n];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Engine::Text
