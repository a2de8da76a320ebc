/*
 * Steps the listed controllers and clip players from a frame hook taken in the constructor and
 * given back in the destructor. A ClipPlayer joins the list when enabled and leaves it when
 * disabled; Step hands the items their time increment through Walk, controllers first.
 */
#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Guarded.h"

namespace Engine {

AnimationSystem::AnimationSystem() {
    _hook = Application::Current().AddHook(FrameHook::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() {
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

template <class T>
void AnimationSystem::Walk(List<T>& list, float game, float real) {
    list.Walk([&](T* item) {
        // The item's own flag picks its clock: at half time scale, a 0.02 s frame advances it by
        // 0.01 s, or by 0.02 s when unscaled.
        Guarded([item] { return item->ToString(); }, [&] { item->Advance(item->unscaledTime ? real : game); });
    });
}

void AnimationSystem::Add(AnimationController& c) { _controllers.Add(&c); }
void AnimationSystem::Remove(AnimationController& c) { _controllers.Remove(&c); }
void AnimationSystem::Add(ClipPlayer& p) { _players.Add(&p); }
void AnimationSystem::Remove(ClipPlayer& p) { _players.Remove(&p); }

void AnimationSystem::Step() {
    const float game = Time::Delta(), real = Time::RealDelta();
    Walk(_controllers, game, real);
    Walk(_players, game, real);
}

}  // namespace Engine
