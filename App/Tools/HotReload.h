#pragma once
// Content edits while the game runs: F5 reads the content again, and with a folder watch so does
// any change under the content folder. A broken edit keeps the running game as it is and shows
// the checker's problems on screen until an edit loads.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Application;
namespace ContentReload {
class FolderSnapshot;
}
}  // namespace Engine

struct HotReloadOptions {
    bool watch = false;          // reload on any change under the content folder
    double pollSeconds = 0.5;    // real seconds between two looks at the folder
};

class HotReload {
public:
    HotReload(Engine::Application& app, HotReloadOptions options);
    ~HotReload();
    HotReload(const HotReload&) = delete;
    HotReload& operator=(const HotReload&) = delete;

    // Reads the content again and reloads the current scene (at the end of the frame): true when
    // it did; false when the content has problems (then kept in problems() and shown).
    bool ReloadNow();
    const std::vector<std::string>& problems() const { return _problems; }
    int reloads() const { return _reloads; }

private:
    void OnFrame();

    Engine::Application& _app;
    HotReloadOptions _options;
    std::unique_ptr<Engine::ContentReload::FolderSnapshot> _folder;
    double _sinceLook = 0;
    int _hook = -1;
    bool _showing = false;
    int _reloads = 0;
    std::vector<std::string> _problems;
};
