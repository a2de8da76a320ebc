#pragma once
#include <string_view>

namespace Tarn::Utilities {

// Coloured lines in the engine's log: the text goes out as "<color=#RRGGBB>message</color>",
// which the debug console shows in that colour; the terminal and capture sinks keep it as written.
class TarnLog {
public:
    // Hexadecimal RGB without the leading "#".
    static constexpr const char* Red = "E22121";
    static constexpr const char* GrayColor = "666666";
    static constexpr const char* OrangeColor = "ffb300";
    static constexpr const char* BlueColor = "1982c4";
    static constexpr const char* YellowColor = "ffca3a";
    static constexpr const char* GreenColor = "8ac926";

    // `color` with or without its leading "#".
    static void PrintColored(std::string_view message, std::string_view color);
    static void PrintRed(std::string_view message);
    static void PrintGray(std::string_view message);
    static void PrintOrange(std::string_view message);
    static void PrintBlue(std::string_view message);
};

}  // namespace Tarn::Utilities
