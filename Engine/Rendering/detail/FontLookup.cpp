/*
 * Finds a font file for the UI by asking fontconfig. FindUiFont loads a configuration, lets Match
 * try one named family and then the generic one, and destroys the configuration before it returns
 * the path.
 */
#include "Engine/Rendering/detail/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Engine::Fonts {

namespace {
// An empty path has no extension and fails here. The error_code overload turns a failed file
// lookup into false instead of an exception.
bool Readable(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::error_code ec;
    return (ext == ".ttf" || ext == ".otf") && std::filesystem::is_regular_file(file, ec);
}

// The best match of `family`; fontconfig substitutes its defaults for a family it lacks.
std::string Match(FcConfig* config, const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return {};
    // The format only weighs in the scoring, so another format can still win; Readable has the
    // last word.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // `path` points into `match`, so it is copied before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return Readable(file) ? file : std::string();
}
}  // namespace

std::string FindUiFont(std::string& why) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        why = "fontconfig could not load its configuration";
        return {};
    }
    std::string file = Match(config, "DejaVu Sans:style=Book");
    if (file.empty()) file = Match(config, "sans-serif");
    FcConfigDestroy(config);
    if (file.empty()) why = "fontconfig found no TrueType or OpenType sans-serif font";
    return file;
}

}  // namespace Engine::Fonts
