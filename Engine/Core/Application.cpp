#include "Engine/Core/Application.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/detail/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/detail/Schedulers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/detail/TimeState.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
constexpr uint32_t kListBits[kFrameListCount] = {kOnFrame, kOnLateFrame, kOnPhysicsStep, kOnQuit};
// What a live component may be called for by the frame: its first frame, the frame lists and the
// collision receivers.
constexpr uint32_t kLiveCallbacks = kOnFirstFrame | kOnFrame | kOnLateFrame | kOnPhysicsStep | kOnQuit |
                                    kOnCollisionBegin | kOnCollisionEnd | kOnTriggerBegin | kOnTriggerEnd;
constexpr TypeInfo::Thunk kVirtualCalls[kFrameListCount] = {
    [](Component* c) { c->OnFrame(); }, [](Component* c) { c->OnLateFrame(); },
    [](Component* c) { c->OnPhysicsStep(); }, [](Component* c) { c->OnQuit(); }};

std::vector<void (*)(Application&)>& WorldModules() {
    static std::vector<void (*)(Application&)> makers;
    return makers;
}
}  // namespace

void Application::RegisterWorldModule(void (*make)(Application&)) { WorldModules().push_back(make); }

Application::Application() {
    if (_current) throw InvalidOperationError("Only one Application may exist at a time.");
    _current = this;
    detail::Clock() = detail::TimeState{};
    _routines = std::make_unique<RoutineScheduler>();
    _tasks = std::make_unique<TaskScheduler>();
    _calls = std::make_unique<CallScheduler>();
    _scene = std::make_unique<Scene>("Untitled");
    Debug::Clear();
    for (auto make : WorldModules()) make(*this);
}

Application::~Application() {
    // Set before teardown so that code reached from DestroyAll can ask IsShuttingDown.
    _shuttingDown = true;
    if (_scene) _scene->DestroyAll();
    // Frees the buried objects while the scene, the schedulers and the modules still exist.
    _graveyard.clear();
    _scene.reset();
    _tasks.reset();
    _routines.reset();
    // Modules go last, newest first: scene teardown may still have talked to them. The template
    // store's objects are buried with their module, without the schedulers (HasSchedulers).
    while (!_modules.empty()) _modules.pop_back();
    // The call scheduler outlives the modules, and _current is cleared last, so destructors above
    // can still reach Current().
    _calls.reset();
    _current = nullptr;
}

Application& Application::Current() {
    if (!_current) throw InvalidOperationError("No Application exists: create one before using scenes, time or routines.");
    return *_current;
}

bool Application::Exists() { return _current != nullptr; }

void Application::SetTargetFps(int fps) { _targetFps = fps; }
int Application::TargetFps() { return _targetFps; }

Scene& Application::ActiveScene() { return *_scene; }

int Application::AddHook(FrameHook point, std::function<void()> fn, int order) {
    int id = _nextHookId++;
    Hook h{id, point, order, std::move(fn)};
    // Keeps the hooks sorted by point, then order. upper_bound puts a new hook after its equals:
    // with orders 0 and 5 present at a point, another 0 lands between them, so equal orders run in
    // the order they were added.
    auto it = std::upper_bound(_hooks.begin(), _hooks.end(), h, [](const Hook& a, const Hook& b) {
        return a.point != b.point ? a.point < b.point : a.order < b.order;
    });
    _hooks.insert(it, std::move(h));
    return id;
}

void Application::RemoveHook(int id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

void Application::RunHooks(FrameHook point) {
    // Hooks are few; index by position so a hook may add or remove hooks.
    for (size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].point != point) continue;
        int id = _hooks[i].id;
        Guarded("Engine module", _hooks[i].fn);
        if (i >= _hooks.size() || _hooks[i].id != id) {
            // The hook list changed under us; find our place again.
            auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; });
            if (it == _hooks.end()) {
                if (i > 0) --i;
                continue;
            }
            i = size_t(it - _hooks.begin());
        }
    }
}

void Application::AddLaunchHook(std::function<void()> hook) { _launchHooks.push_back(std::move(hook)); }

namespace {
std::vector<std::function<void()>>& StaticLaunchHooks() {
    // A function-local static is built on first use, so hooks can be registered from static
    // initialisers in any translation unit, whatever their order.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Application::RegisterLaunchHook(std::function<void()> hook) { StaticLaunchHooks().push_back(std::move(hook)); }

void Application::RequestSceneChange(std::function<std::unique_ptr<Scene>()> builder) {
    // Only one request is held: a later one in the same frame replaces the earlier.
    _pendingScene = std::move(builder);
}

// ---- components ----------------------------------------------------------------------------

int32_t& Application::ListLink::Slot(const Entry& e) const { return e.component->_listSlot[kind]; }

void Application::ComponentGoesLive(Component& c) {
    const uint32_t mask = c.Type().callbacks();
    if (!(mask & kLiveCallbacks) && c.Type().CallbacksKnown()) {
        // Nothing to call, ever (every transform): no first-frame entry, no frame list.
        c._firstFrameDone = true;
        return;
    }
    if (!c._firstFrameDone) {
        if (!c._firstFramePending) {
            c._firstFramePending = true;
            _firstFramePending.push_back(c.id().index);
            _firstFrameGenerations.push_back(c.id().generation);
        }
        return;
    }
    if ((mask & (kOnCollisionBegin | kOnCollisionEnd | kOnTriggerBegin | kOnTriggerEnd)) && _collisionReceiverHook)
        _collisionReceiverHook(c);
    for (int k = 0; k < kFrameListCount; ++k) {
        if (!(mask & kListBits[k])) continue;
        TypeInfo::Thunk call = c.Type().thunk(k);
        if (!call) call = kVirtualCalls[k];
        _lists[k].Add({&c, call});
    }
}

void Application::ComponentLeaves(Component& c) {
    // A type is only ever listed for the kinds it has callbacks for (once they are known, they
    // stay as they are).
    const TypeInfo& type = c.Type();
    const uint32_t mask = type.CallbacksKnown() ? type.callbacks() : kAllCallbacks;
    for (int k = 0; k < kFrameListCount; ++k)
        if (mask & kListBits[k]) _lists[k].Remove({&c, nullptr});
}

void Application::Walk(int kind) {
    // The context text is built only when a callback throws: this runs for every component.
    _lists[kind].Walk([](const Entry& entry) {
        Component* c = entry.component;
        Guarded([c] { return c->ToString(); }, [&] { entry.call(c); });
    });
}

size_t Application::FrameListSize(int kind) const { return _lists[kind].Count(); }

void Application::RunFirstFrames() {
    // Components enabled by an OnFirstFrame get theirs in the same pass, before any OnFrame.
    for (size_t i = 0; i < _firstFramePending.size(); ++i) {
        ObjectId id{_firstFramePending[i], _firstFrameGenerations[i]};
        auto* c = static_cast<Component*>(ObjectTable::Resolve(id));
        if (!c) continue;
        c->_firstFramePending = false;
        if (!c->_live || c->_firstFrameDone) continue;
        c->_firstFrameDone = true;
        if (c->Type().callbacks() & kOnFirstFrame)
            Guarded([c] { return "OnFirstFrame of " + c->ToString(); }, [c] { c->OnFirstFrame(); });
        if (c->IsAlive() && c->_live) ComponentGoesLive(*c);
    }
    _firstFramePending.clear();
    _firstFrameGenerations.clear();
}

void Application::QueueDestroy(Object& object, float delay) {
    if (typeid(object) == typeid(Transform)) {  // a final type: no cast needed
        Log::Error("A Transform can't be destroyed on its own; destroy its scene object instead (" +
                   object.ToString() + ").");
        return;
    }
    if (delay > 0) {
        _delayedDestroys.push_back({object.id().index, object.id().generation, detail::Clock().now + delay});
        return;
    }
    if (auto* o = typeid(object) == typeid(SceneObject) ? static_cast<SceneObject*>(&object) : nullptr) {
        if (o->_destroyPending) return;
        o->_destroyPending = true;
    } else if (auto* c = ObjectCast<Component>(&object)) {
        if (c->_destroyPending) return;
        c->_destroyPending = true;
    }
    _destroyQueue.emplace_back(object.id().index, object.id().generation);
}

void Application::DestroyImmediately(Object& object) {
    if (typeid(object) == typeid(Transform)) {
        Log::Error("A Transform can't be destroyed on its own; destroy its scene object instead (" +
                   object.ToString() + ").");
        return;
    }
    if (auto* o = typeid(object) == typeid(SceneObject) ? static_cast<SceneObject*>(&object) : nullptr) {
        Scene& scene = o->scene();
        if (scene.IsPlaying()) Lifecycle::Sleep(*o);
        if (!o->IsAlive()) return;
        Lifecycle::Bury(*o);
        // Unlink from the hierarchy, then hand the memory of the subtree to the graveyard, which
        // is emptied at the end of the frame (callers may still be inside one of its callbacks).
        Transform& t = o->transform();
        if (t.parent()) {
            t.parent()->UnlinkChild(&t);
            t._parent = nullptr;
        } else {
            scene.RemoveRoot(o);
        }
        struct Collect {
            static void Go(Scene& s, SceneObject& x, std::vector<std::unique_ptr<Object>>& out) {
                for (Transform* c : x.transform().children()) Go(s, c->sceneObject(), out);
                if (auto p = s.Release(&x)) out.push_back(std::move(p));
            }
        };
        Collect::Go(scene, *o, _graveyard);
        return;
    }
    if (auto* c = ObjectCast<Component>(&object)) {
        SceneObject& owner = c->sceneObject();
        Lifecycle::BuryComponent(*c);
        auto& list = owner._components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            _graveyard.push_back(std::move(*it));
            list.erase(it);
        }
        return;
    }
    Log::Error("Only scene objects and components can be destroyed, not " + object.ToString() + ".");
}

void Application::Bury(std::unique_ptr<Object> object) { _graveyard.push_back(std::move(object)); }

void Application::EndOfFrameDestruction() {
    // The size is read again on every pass, so objects queued by callbacks during destruction are
    // handled in this same loop. The id pair is copied because such additions can reallocate the
    // queue.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        auto [index, generation] = _destroyQueue[i];
        if (Object* o = ObjectTable::Resolve({index, generation})) DestroyImmediately(*o);
    }
    _destroyQueue.clear();
}

// ---- the frame ------------------------------------------------------------------------------

void Application::PhysicsPhase(double gameDelta) {
    auto& clock = detail::Clock();
    _physicsAccumulator += gameDelta;
    // A step's worth within a hair counts, so 1/60 s frames with a 1/60 s step never skip.
    while (true) {
        double step = clock.physicsStep;
        if (_physicsAccumulator + step * 1e-6 < step) break;
        _physicsAccumulator -= step;
        if (_physicsAccumulator < 0) _physicsAccumulator = 0;
        clock.inPhysicsStep = true;
        clock.physicsNow += step;
        Walk(kPhysicsStepList);
        RunHooks(FrameHook::PhysicsTweens);
        RunHooks(FrameHook::PhysicsSimulate);
        RunHooks(FrameHook::PhysicsContacts);
        ++clock.physicsSteps;
        _routines->ResumePhysics();
        clock.inPhysicsStep = false;
    }
}

void Application::Tick(double realSeconds) {
    if (_inFrame) throw InvalidOperationError("Application::Tick can't be called from inside a frame.");
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    _inFrame = true;
    auto& clock = detail::Clock();
    ++clock.frame;
    clock.realDelta = realSeconds;
    clock.realNow += realSeconds;
    double gameDelta = std::min(realSeconds * double(clock.scale), double(clock.maxFrameDelta));
    clock.delta = gameDelta;
    clock.now += gameDelta;

    // 1. input
    RunHooks(FrameHook::Input);
    // 2. first frames
    RunFirstFrames();
    // 3. physics steps
    PhysicsPhase(gameDelta);
    // 4. pointer system
    RunHooks(FrameHook::Pointer);
    // 5. frame callbacks, routines, tasks, scheduled calls, delayed destruction, tweens
    Walk(kFrameList);
    _routines->ResumeFrame();
    _tasks->ResumeFrame();
    _calls->RunDue();
    if (!_delayedDestroys.empty()) {
        const double now = clock.now + detail::kTimeSlack;
        size_t kept = 0;
        for (size_t i = 0; i < _delayedDestroys.size(); ++i) {
            auto d = _delayedDestroys[i];
            if (d.due <= now) {
                if (Object* o = ObjectTable::Resolve({d.index, d.generation})) QueueDestroy(*o, 0);
            } else {
                _delayedDestroys[kept++] = d;
            }
        }
        _delayedDestroys.resize(kept);
    }
    RunHooks(FrameHook::FrameTweens);
    // 6. late frame, late tweens, navigation, animation
    Walk(kLateFrameList);
    RunHooks(FrameHook::LateTweens);
    RunHooks(FrameHook::Navigation);
    RunHooks(FrameHook::Animation);
    // 7. render, end-of-frame destruction, pending scene load
    RunHooks(FrameHook::Render);
    Debug::EndFrame();
    EndOfFrameDestruction();
    _graveyard.clear();
    ApplySceneChange();
    RunHooks(FrameHook::EndOfFrame);
    _inFrame = false;
}

void Application::TickFrames(int frames, double fps) {
    for (int i = 0; i < frames; ++i) Tick(1.0 / fps);
}

void Application::RunFor(double seconds, double step) {
    if (step <= 0) throw ArgumentError("RunFor needs a positive step.");
    // Rounds to the nearest count, so 1 s in steps of 1/60 gives 60 frames even if the division
    // lands just below 60.
    int frames = int(std::llround(seconds / step));
    for (int i = 0; i < frames; ++i) Tick(step);
}

void Application::ApplySceneChange() {
    if (!_pendingScene) return;
    auto builder = std::move(_pendingScene);
    _pendingScene = nullptr;
    std::unique_ptr<Scene> next;
    if (!Guarded("Scene load", [&] { next = builder(); }) || !next) return;
    RunHooks(FrameHook::SceneUnloading);
    _scene->DestroyAll();
    _graveyard.clear();
    _destroyQueue.clear();
    _scene = std::move(next);
    _scene->BeginPlay();
    if (!_launchHooksRan) {
        _launchHooksRan = true;
        auto hooks = StaticLaunchHooks();
        hooks.insert(hooks.end(), _launchHooks.begin(), _launchHooks.end());
        for (auto& hook : hooks) Guarded("Launch hook", hook);
    }
    RunHooks(FrameHook::SceneLoaded);
}

void Application::Quit() {
    if (_quitting) return;
    _quitting = true;
    // Components join this list through ComponentGoesLive, so one whose first frame is still
    // pending gets no OnQuit.
    Walk(kQuitList);
}

}  // namespace Engine
