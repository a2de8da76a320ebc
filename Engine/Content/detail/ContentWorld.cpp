/*
 * Decides which world's stores a content call works on and where the content folder comes from.
 * Active falls back to making a waiting world, while Find may give null. A waiting world's stores
 * move into the next application's world as that is constructed, and a world marked by HandOnAtEnd
 * moves its own stores back to waiting as it is destroyed.
 */
#include "Engine/Content/detail/ContentWorld.h"

#include <cstdlib>

namespace Engine::Content {

namespace {
const bool registered = Application::RegisterWorldModule<ContentWorld>();
}  // namespace

ContentWorld::ContentWorld() {
    if (auto& waiting = Waiting()) {
        static_cast<ContentStores&>(*this) = std::move(static_cast<ContentStores&>(*waiting));
        waiting.reset();
        return;
    }
    folder = LaunchContentFolder();
    rules = RegisteredRules();
}

ContentWorld::~ContentWorld() {
    if (_handOn) Waiting() = std::make_unique<ContentWorld>(std::move(static_cast<ContentStores&>(*this)));
}

std::unique_ptr<ContentWorld>& ContentWorld::Waiting() {
    static std::unique_ptr<ContentWorld> world;
    return world;
}

const std::string& ContentWorld::Folder() {
    if (folder.empty()) folder = DefaultContentFolder();
    return folder;
}

void ContentWorld::SetFolder(std::string to) {
    folder = std::move(to);
    // A name missing from the old folder may exist in the new one, so it has to be looked for
    // again.
    assets.missing.clear();
}

ContentWorld* ContentWorld::Find() {
    if (_checking) return _checking;
    if (Application::Exists()) return &Application::Current().Module<ContentWorld>();
    return Waiting().get();
}

ContentWorld& ContentWorld::Active() {
    if (ContentWorld* world = Find()) return *world;
    Waiting() = std::make_unique<ContentWorld>(ContentStores{LaunchContentFolder(), {}, {}, {}, RegisteredRules(), {}});
    return *Waiting();
}

std::string& LaunchContentFolder() {
    static std::string folder;
    return folder;
}

std::string DefaultContentFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TARN_CONTENT_DIR"); env && *env) return env;
#ifdef TARN_SOURCE_DIR
    return std::string(TARN_SOURCE_DIR) + "/content";
#else
    return "content";
#endif
}

RuleList& RegisteredRules() {
    static RuleList rules;
    return rules;
}

}  // namespace Engine::Content
