/*
 * Reloads the content of a running game on F5 or, when watching, after a change in the content
 * folder. A frame hook drives OnFrame, which decides when to call ReloadNow. Problems go to the
 * log and an on-screen notice; success clears that notice and loads the active scene again.
 */
#include "App/Tools/HotReload.h"

#include <algorithm>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentReload.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/RenderSystem.h"

namespace {

// The first problems, then how many more: what fits in the on-screen box.
std::string NoticeText(const std::vector<std::string>& problems) {
    constexpr size_t kShown = 8;
    std::string text = "The content was not reloaded: " + std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem" : " problems") + ". The game goes on as it was.\n\n";
    // Ten problems give eight lines and "... and 2 more".
    for (size_t i = 0; i < std::min(problems.size(), kShown); ++i) text += problems[i] + "\n";
    if (problems.size() > kShown) text += "... and " + std::to_string(problems.size() - kShown) + " more (armada --check-content lists them)\n";
    text += "\nFix the files and save (with --watch) or press F5.";
    return text;
}

}  // namespace

// The snapshot exists only when watching, and its presence is what the other methods test.
HotReload::HotReload(Engine::Application& app, HotReloadOptions options) : _app(app), _options(options) {
    if (_options.watch) _folder = std::make_unique<Engine::ContentReload::FolderSnapshot>(Engine::Assets::ContentFolder());
    _hook = _app.AddHook(Engine::FrameHook::FrameTweens, [this] { OnFrame(); });
}

// The hook's lambda holds this object, so it must go first, and the application must still exist
// here.
HotReload::~HotReload() { _app.RemoveHook(_hook); }

void HotReload::OnFrame() {
    bool reload = Engine::Input::KeyPressed(Engine::Key::F5);
    if (_folder) {
        _sinceLook += Engine::Time::RealDelta();
        if (_sinceLook >= _options.pollSeconds) {
            _sinceLook = 0;
            reload = _folder->Changed() || reload;
        }
    }
    if (reload) ReloadNow();
}

bool HotReload::ReloadNow() {
    // What is read now is what the folder holds: the watch starts from here, so a change read by
    // F5 is not read again at the next look.
    if (_folder) _folder->Changed();
    _sinceLook = 0;
    _problems = Engine::ContentReload::Reload();
    auto& render = Engine::RenderSystem::Get();
    // A failure returns before the reload count and the scene are touched.
    if (!_problems.empty()) {
        Engine::Log::Error("Content not reloaded: " + std::to_string(_problems.size()) +
                           (_problems.size() == 1 ? " problem: " : " problems; the first: ") + _problems.front());
        render.SetNotice(NoticeText(_problems));
        _showing = true;
        return false;
    }
    // Cleared only if this object put it up, so a notice set elsewhere stays.
    if (_showing) render.SetNotice("");
    _showing = false;
    ++_reloads;
    const int index = _app.ActiveScene().buildIndex();
    Engine::Log::Info("Content reloaded from " + Engine::Assets::ContentFolder() + ".");
    // A negative index skips the scene load, yet the reload still counts as done.
    if (index >= 0) Engine::Scenes::Load(index);
    return true;
}
