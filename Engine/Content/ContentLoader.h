#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

class Scene;
class SceneObject;

// Reads authored JSON content through the reflection registry. Every broken file raises one
// ContentError naming the file, the JSON path and the problem; nothing is left half-built.
class ContentLoader {
public:
    // content/Resources/<name>.json as an asset; null when the file does not exist. `adopt` takes
    // the new asset before its references are resolved, so assets may refer to each other.
    static Asset* LoadAssetFile(const std::string& name, const TypeInfo* expected,
                                const std::function<Asset*(std::unique_ptr<Asset>)>& adopt);
    // An asset from JSON text (the file name is used in messages).
    static std::unique_ptr<Asset> ReadAsset(const std::string& text, const std::string& file);

    // content/Templates/<name>.json, loaded once into the template store; null when missing.
    static SceneObject* LoadTemplate(const std::string& name);

    // A scene from JSON text into a new scene that does not play yet.
    static std::unique_ptr<Scene> ReadScene(const std::string& text, const std::string& file, const std::string& sceneName);
    // content/Scenes/<name>.json. The file is parsed once per application and again only when
    // its text changed, so a level that is loaded again only builds its objects.
    static std::unique_ptr<Scene> LoadSceneFile(const std::string& name);

    // Builds one object tree (a template's root node) from JSON text into `scene` (not playing).
    static SceneObject& ReadTree(const std::string& text, const std::string& file, Scene& scene);
    // The same from a file, parsed once per application like a scene file.
    static SceneObject& ReadTreeFile(const std::string& file, Scene& scene);

    // The reflected fields of an object as JSON (references as paths relative to `root`, or as
    // asset names), for inspection and round trips.
    static std::string WriteObject(const Object& object, const SceneObject* root);
    // An object tree as a template node.
    static std::string WriteTree(const SceneObject& root);

    // Loads every file of a content folder and reports each problem (the content checker): every
    // problem of every file (not only the first of a file), each once, as "file: JSON path:
    // reason", sorted by file, then those of the rules. The folder loads into stores of the
    // check's own, so a running application's assets, templates, build list and content folder
    // stay as they were; it needs no application.
    static std::vector<std::string> Check(const std::string& folder);

    // Rules that span files (a catalogue against its templates, say) join the checker here; they
    // run after the per-file checks, with the folder's assets and templates loadable. A rule that
    // throws reports the exception's message as one problem.
    using ContentRule = std::function<void(std::vector<std::string>& problems)>;
    // A rule of every application (call at static initialisation).
    static void RegisterRule(std::string name, ContentRule rule);
    // A rule of the running application only.
    static void AddRule(std::string name, ContentRule rule);
};

namespace Templates {
// The template store of the running application. The root of a template (a tree in the
// template store, never playing), or null.
SceneObject* Get(const std::string& name);
// The store holding every loaded template.
Scene& Store();
void UnloadAll();
}  // namespace Templates

}  // namespace Engine
