#pragma once
#include <string>

namespace Engine::Fonts {

// The file of the UI's font, as fontconfig finds it on this system: DejaVu Sans when installed,
// else the system's sans-serif face. Only TrueType and OpenType files count (what the UI's text
// rasteriser reads). Empty, with the reason in `why`, when there is none.
std::string FindUiFont(std::string& why);

}  // namespace Engine::Fonts
