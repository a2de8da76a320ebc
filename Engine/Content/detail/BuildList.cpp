/*
 * Reads the build's scene names in file order, so a name's position becomes its build index.
 */
#include "Engine/Content/detail/BuildList.h"

#include "Engine/Content/detail/ContentFiles.h"

namespace Engine::Content {

std::vector<std::string> ReadBuildList(const std::filesystem::path& file) {
    const std::string where = file.string();
    Json j = Parse(ReadText(file), where);
    ReadContext ctx(where);
    // Points at the array without copying it: either the whole document or its "scenes" member.
    const Json* list = &j;
    if (j.is_object()) {
        if (!j.contains("scenes")) ctx.Fail("", "expected \"scenes\"");
        list = &j["scenes"];
    }
    if (!list->is_array()) ctx.Fail("/scenes", "expected a non-empty list of scene names");
    std::vector<std::string> scenes;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        // One entry that isn't a string fails the whole read, since skipping it would shift the
        // index of every later scene.
        if (!s.is_string()) ctx.Fail("/scenes/" + std::to_string(i), "expected a scene name");
        scenes.push_back(s.get<std::string>());
    }
    return scenes;
}

}  // namespace Engine::Content
