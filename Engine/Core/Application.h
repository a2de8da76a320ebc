#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/FrameCallbacks.h"
#include "Engine/Core/HoleList.h"

namespace Engine {

class Component;
class Object;
class Scene;
class RoutineScheduler;
class TaskScheduler;
class CallScheduler;

// Points in the frame where engine modules run (see the frame order in Application::Tick).
enum class FrameHook {
    Input,            // 1. poll the platform or the input script
    PhysicsTweens,    // 3. per physics step, after OnPhysicsStep
    PhysicsSimulate,  //    the physics world's step
    PhysicsContacts,  //    trigger and collision callbacks
    Pointer,          // 4. pointer system
    FrameTweens,      // 5. after OnFrame, routines, tasks and scheduled calls
    LateTweens,       // 6. after OnLateFrame
    Navigation,       //    crowd update
    Animation,        //    animation controllers
    Render,           // 7. drawing (nothing headless)
    EndOfFrame,       //    after end-of-frame destruction
    SceneUnloading,   // before the active scene is torn down by a scene load
    SceneLoaded,      // after a new scene has begun playing
    Count
};

// Engine subsystems (physics, navigation, tweening, ...) derive from this and are created per
// application on first use, so every test starts from fresh state.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

// Owns the scenes and runs the frame. One application exists at a time; tests and the headless
// runner call Tick themselves, the window loop calls it once per displayed frame.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    // One frame of `realSeconds` of real time (see the frame order in the implementation).
    void Tick(double realSeconds);
    // Runs `frames` frames of 1/fps seconds each.
    void TickFrames(int frames, double fps = 60);
    // Runs frames of `step` seconds until `seconds` of real time have passed.
    void RunFor(double seconds, double step = 1.0 / 60);

    // Calls OnQuit on every live component that has one; further calls do nothing.
    void Quit();
    bool IsQuitting() const { return _quitting; }
    // True while the destructor tears the scene down (modules then skip game callbacks).
    bool IsShuttingDown() const { return _shuttingDown; }

    static void SetTargetFps(int fps);
    static int TargetFps();

    Scene& ActiveScene();
    // Replaces the active scene at the end of the current frame; the builder makes and fills the
    // new scene (not playing yet) or throws, in which case the current scene stays.
    void RequestSceneChange(std::function<std::unique_ptr<Scene>()> builder);
    bool IsSceneChangePending() const { return bool(_pendingScene); }
    // Runs after the first scene a frame has loaded, once per application.
    void AddLaunchHook(std::function<void()> hook);
    // Process-wide launch hooks (registered at static initialisation); every application runs
    // them once, before its own, after its first scene load.
    static void RegisterLaunchHook(std::function<void()> hook);

    // Modules every application makes first, in registration order (register at static
    // initialisation): the world's stores (content, storage), which other modules may still use
    // while they are torn down; modules go newest first, so these go last.
    static void RegisterWorldModule(void (*make)(Application&));
    template <class M>
    static bool RegisterWorldModule() {
        RegisterWorldModule([](Application& app) { app.Module<M>(); });
        return true;
    }

    int AddHook(FrameHook hook, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);
    // Called when a component that receives collision or trigger callbacks goes live: the
    // physics world tests its object's colliders again against pairs it skipped for want of a
    // receiver.
    void SetCollisionReceiverHook(std::function<void(Component&)> fn) { _collisionReceiverHook = std::move(fn); }

    template <class M>
    M& Module() {
        for (auto& [type, m] : _modules)
            if (type == typeid(M)) return static_cast<M&>(*m);
        auto m = std::make_unique<M>();
        M& ref = *m;
        _modules.emplace_back(typeid(M), std::move(m));
        return ref;
    }
    template <class M>
    M* FindModule() {
        for (auto& [type, m] : _modules)
            if (type == typeid(M)) return static_cast<M*>(m.get());
        return nullptr;
    }

    RoutineScheduler& routines() { return *_routines; }
    // False while the destructor drops the modules: the world's stores (templates) then bury
    // objects after the routines and tasks are gone.
    bool HasSchedulers() const { return _routines && _tasks && _calls; }
    TaskScheduler& tasks() { return *_tasks; }
    CallScheduler& calls() { return *_calls; }

    // Component bookkeeping used by SceneObject and Component.
    void ComponentGoesLive(Component& c);
    void ComponentLeaves(Component& c);
    // Counts components with enter or exit handlers turning active and enabled (+1) and back (-1).
    void CountLiveHoverReceivers(int delta) { _liveHoverReceivers += delta; }
    void QueueDestroy(Object& object, float delay);
    void DestroyImmediately(Object& object);
    void Bury(std::unique_ptr<Object> object);

    // Everything the frame does after the current phase; exposed for diagnostics.
    size_t FrameListSize(int kind) const;
    // Active and enabled components whose type overrides OnPointerEnter or OnPointerExit.
    int LiveHoverReceivers() const { return _liveHoverReceivers; }

private:
    struct Entry {
        Component* component = nullptr;
        void (*call)(Component*) = nullptr;
        explicit operator bool() const { return component != nullptr; }
    };
    // A component's place in the list of one callback kind.
    struct ListLink {
        int kind;
        int32_t& Slot(const Entry& e) const;
    };
    using CallbackList = HoleList<Entry, ListLink>;
    struct Hook {
        int id;
        FrameHook point;
        int order;
        std::function<void()> fn;
    };
    struct DelayedDestroy {
        uint32_t index, generation;
        double due;
    };

    void RunHooks(FrameHook point);
    void Walk(int kind);
    void RunFirstFrames();
    void PhysicsPhase(double gameDelta);
    void EndOfFrameDestruction();
    void ApplySceneChange();

    static inline Application* _current = nullptr;
    static inline int _targetFps = -1;

    static_assert(kFrameListCount == 4, "one list per frame callback kind");
    CallbackList _lists[kFrameListCount] = {ListLink{kFrameList}, ListLink{kLateFrameList}, ListLink{kPhysicsStepList},
                                            ListLink{kQuitList}};
    std::vector<uint32_t> _firstFramePending;  // object table ids of components, by index
    std::vector<uint32_t> _firstFrameGenerations;
    std::vector<Hook> _hooks;
    std::function<void(Component&)> _collisionReceiverHook;
    int _nextHookId = 1;
    int _liveHoverReceivers = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> _modules;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<CallScheduler> _calls;
    std::unique_ptr<Scene> _scene;
    std::function<std::unique_ptr<Scene>()> _pendingScene;
    std::vector<std::function<void()>> _launchHooks;
    bool _launchHooksRan = false;
    std::vector<std::pair<uint32_t, uint32_t>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<std::unique_ptr<Object>> _graveyard;
    double _physicsAccumulator = 0;
    bool _quitting = false;
    bool _shuttingDown = false;
    bool _inFrame = false;
};

}  // namespace Engine
