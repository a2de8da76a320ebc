#pragma once
#include <cstddef>
#include <cstdint>

#include "Engine/Core/Application.h"
#include "Engine/Core/HoleList.h"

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
    size_t ControllerCount() const { return _controllers.Count(); }

    // The frame's step; exposed for tools that drive animation by hand.
    void Step();

private:
    template <class T>
    using List = PointerHoleList<T>;
    template <class T>
    static void Walk(List<T>& list, float game, float real);

    List<AnimationController> _controllers;
    List<ClipPlayer> _players;
    int _hook = 0;
};

}  // namespace Engine
