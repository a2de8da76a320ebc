// The template store of the active world (Templates:: in ContentLoader.h).
#include <algorithm>
#include <filesystem>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Core/Error.h"

namespace Engine::Templates {

namespace fs = std::filesystem;
using Content::ContentWorld;

Scene& Store() { return *ContentWorld::Active().templates.scene; }

// Returns the loaded template or reads its file on first use. A refused name or a missing file
// gives null; a cycle throws ContentError.
SceneObject* Get(const std::string& name) {
    auto& s = ContentWorld::Active().templates;
    if (auto it = s.byName.find(name); it != s.byName.end()) {
        // An entry whose object is gone is dropped, and the file is read again below.
        if (SceneObject* o = it->second.Get()) return o;
        s.byName.erase(it);
    }
    // Names may go into subfolders ("Units/Melee_0") but never out of the template folder.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("..") != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("//") != std::string::npos || name.find(':') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return nullptr;
    fs::path file = fs::path(Assets::ContentFolder()) / "Templates" / (name + ".json");
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    // A template enters byName only once fully read, so a cycle would get past the lookup above
    // and recurse without end. If A holds B and B holds A, the message ends in "A -> B -> A".
    if (std::find(s.loading.begin(), s.loading.end(), name) != s.loading.end()) {
        std::string chain;
        for (auto& n : s.loading) chain += n + " -> ";
        throw ContentError(file.string() + ": cycle of template instances: " + chain + name);
    }
    s.loading.push_back(name);
    // Popping in a destructor also covers a failed read; a name left behind would make the next
    // Get report a cycle.
    struct Pop {
        std::vector<std::string>& loading;
        ~Pop() { loading.pop_back(); }
    } pop{s.loading};
    // Built aside, so a broken file leaves nothing behind in the store.
    Scene staging("Staging", false);
    SceneObject& root = ContentLoader::ReadTreeFile(file.string(), staging);
    // "Object" is the name BuildNode gives a node without one.
    if (root.name() == "Object") root.SetName(name);
    s.scene->AdoptAll(staging);
    s.byName[name] = Ptr<SceneObject>(&root);
    return &root;
}

void UnloadAll() {
    if (ContentWorld* world = ContentWorld::Find()) world->templates = {};
}

}  // namespace Engine::Templates
