#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/Application.h"

namespace Engine {

class AnimationController;
class ClipPlayer;

// Steps the enabled animation controllers and clip players once per frame, after the late frame
// and the navigation update (FrameHook::Animation). One per application.
class AnimationSystem : public EngineModule {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    static AnimationSystem& Get() { return Application::Current().Module<AnimationSystem>(); }

    void Add(AnimationController& c);
    void Remove(AnimationController& c);
    void Add(ClipPlayer& p);
    void Remove(ClipPlayer& p);
    size_t ControllerCount() const { return _controllers.entries.size() - _controllers.holes; }

    // The frame's step; exposed for tools that drive animation by hand.
    void Step();

private:
    template <class T>
    struct List {
        std::vector<T*> entries;
        size_t holes = 0;
        int walking = 0;
    };
    template <class T>
    static void Insert(List<T>& list, T& item);
    template <class T>
    static void Erase(List<T>& list, T& item);
    template <class T, class F>
    static void Walk(List<T>& list, F&& step);

    List<AnimationController> _controllers;
    List<ClipPlayer> _players;
    int _hook = 0;
};

}  // namespace Engine
