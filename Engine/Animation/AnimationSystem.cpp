/*
 * Advances the registered controllers and then the clip players from one frame hook. The lists
 * hold raw pointers and each item stores its own index in _slot, so adding and removing need no
 * search. Removal only blanks the entry, which lets items be removed while Walk is going through
 * the list.
 */
#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"

namespace Engine {

AnimationSystem::AnimationSystem() {
    _hook = Application::Current().AddHook(FrameHook::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() {
    // The hook captures `this`, so it must not outlive the system.
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

template <class T>
void AnimationSystem::Insert(List<T>& list, T& item) {
    // A slot of -1 means "not listed"; adding an item twice has no effect.
    if (item._slot >= 0) return;
    item._slot = int(list.entries.size());
    list.entries.push_back(&item);
}

template <class T>
void AnimationSystem::Erase(List<T>& list, T& item) {
    if (item._slot < 0) return;
    list.entries[size_t(item._slot)] = nullptr;
    item._slot = -1;
    ++list.holes;
}

// Walks by index over the entries present at the start; removals leave holes that are closed
// once no walk is running, so nothing is copied per frame.
template <class T, class F>
void AnimationSystem::Walk(List<T>& list, F&& step) {
    ++list.walking;
    const size_t n = list.entries.size();
    // An Insert during the walk may reallocate the vector, which an index survives and an iterator
    // would not. The new item waits for the next walk.
    for (size_t i = 0; i < n; ++i) {
        T* item = list.entries[i];
        if (!item) continue;
        // An exception from one item is logged and the others still get their step.
        try {
            step(*item);
        } catch (const std::exception& e) {
            Log::Exception(item->ToString(), e);
        }
    }
    // Only the outermost walk compacts, since moving entries would upset the index of a walk still
    // running. For [A, null, C], C moves to index 1, gets slot 1, and the size becomes 2.
    if (--list.walking > 0 || list.holes == 0) return;
    size_t out = 0;
    for (T* item : list.entries) {
        if (!item) continue;
        item->_slot = int(out);
        list.entries[out++] = item;
    }
    list.entries.resize(out);
    list.holes = 0;
}

void AnimationSystem::Add(AnimationController& c) { Insert(_controllers, c); }
void AnimationSystem::Remove(AnimationController& c) { Erase(_controllers, c); }
void AnimationSystem::Add(ClipPlayer& p) { Insert(_players, p); }
void AnimationSystem::Remove(ClipPlayer& p) { Erase(_players, p); }

void AnimationSystem::Step() {
    const float game = Time::Delta(), real = Time::RealDelta();
    Walk(_controllers, [&](AnimationController& c) { c.Advance(c.unscaledTime ? real : game); });
    Walk(_players, [&](ClipPlayer& p) { p.Advance(p.unscaledTime ? real : game); });
}

}  // namespace Engine
