/*
 * Wraps a message in a colour tag and writes it to the engine's log at info level; the named
 * colours all go through PrintColored.
 */
#include "Tarn/Utilities/TarnLog.h"

#include <string>

#include "Engine/Log/Log.h"

namespace Tarn::Utilities {

void TarnLog::PrintColored(std::string_view message, std::string_view color) {
    std::string line = "<color=";
    // The tag needs a "#": "ffb300" becomes "<color=#ffb300>", while "#ffb300" is kept as given.
    if (color.find('#') == std::string_view::npos) line += '#';
    line.append(color).append(">").append(message).append("</color>");
    Engine::Log::Info(line);
}

void TarnLog::PrintRed(std::string_view message) { PrintColored(message, Red); }
void TarnLog::PrintGray(std::string_view message) { PrintColored(message, GrayColor); }
void TarnLog::PrintOrange(std::string_view message) { PrintColored(message, OrangeColor); }
void TarnLog::PrintBlue(std::string_view message) { PrintColored(message, BlueColor); }

}  // namespace Tarn::Utilities
