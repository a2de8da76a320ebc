#pragma once
// Internal to Engine/Content: the stores of one world's content.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"

namespace Engine::Content {

struct AssetStore {
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> byName;
    std::map<std::string, bool, std::less<>> missing;  // names whose file does not exist
};

struct TemplateStore {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("Templates", false);
    std::unordered_map<std::string, Ptr<SceneObject>> byName;
    std::vector<std::string> loading;  // names being loaded, to catch cycles
};

struct BuildListStore {
    bool loaded = false;
    std::vector<std::string> scenes;
};

// Scene and template files as parsed, by path, with the text they were parsed from: loading a
// level again builds its objects without parsing the JSON again, and a file whose text changed
// since is parsed anew. (The text is compared rather than the file's time, which a quick
// rewrite may leave as it was.)
struct ParsedFileStore {
    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> json;
    };
    std::map<std::string, Entry, std::less<>> byPath;
};

using RuleList = std::vector<std::pair<std::string, ContentLoader::ContentRule>>;

// What a world's content is made of.
struct ContentStores {
    std::string folder;  // empty: the default
    // Declared so that templates go before the assets they may refer to.
    AssetStore assets;
    TemplateStore templates;
    BuildListStore build;
    RuleList rules;
    ParsedFileStore parsed;
};

// Everything content loading keeps: a module of each application, so a new application starts
// with no asset or template loaded and reads the build list again. The content folder is copied
// from the launch options (Assets::SetContentFolder before the application exists) and the rules
// from those registered at static initialisation. Content made while no application runs waits
// in a world of its own, which the next application takes over.
class ContentWorld final : public EngineModule, public ContentStores {
public:
    // An application's world: the waiting one's content if there is one, else empty stores.
    ContentWorld();
    // A world of the given content that belongs to no application (the checker's).
    explicit ContentWorld(ContentStores&& stores) : ContentStores(std::move(stores)) {}
    ~ContentWorld() override;

    // The folder, the default one filled in on first use.
    const std::string& Folder();
    void SetFolder(std::string folder);
    // At its end this world hands its content to the next application instead of dropping it.
    void HandOnAtEnd() { _handOn = true; }

    // The world that content calls use: the checker's while a check runs, else the application's,
    // else the one waiting for the next application (made on demand).
    static ContentWorld& Active();
    // As above, but null instead of making a waiting world.
    static ContentWorld* Find();

    // Makes `world` the active one while it lives; the checker loads into a world of its own so
    // that checking never touches the stores of a running application.
    class Use {
    public:
        explicit Use(ContentWorld& world) : _previous(_checking) { _checking = &world; }
        ~Use() { _checking = _previous; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ContentWorld* _previous;
    };

    // Templates replaced by a content reload, kept until the next one: the scene playing at the
    // reload may still hold them until it is replaced.
    std::unique_ptr<Scene> retiredTemplates;

private:
    static std::unique_ptr<ContentWorld>& Waiting();

    bool _handOn = false;
    static inline ContentWorld* _checking = nullptr;
};

// The launch option: the content folder every new world starts with (empty: the default).
std::string& LaunchContentFolder();
// TARN_CONTENT_DIR, else "content" (the source tree's when built with TARN_SOURCE_DIR).
std::string DefaultContentFolder();
// Rules registered at static initialisation, which every world starts with.
RuleList& RegisteredRules();

}  // namespace Engine::Content
