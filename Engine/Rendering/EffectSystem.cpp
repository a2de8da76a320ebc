/*
 * Steps the registered particle effects and trails from a hook in the frame's animation phase.
 * Each item stores its own index in its list, so adding and removing need no search. Removing
 * leaves a null that Walk closes up later, so items may come and go during a step.
 */
#include "Engine/Rendering/EffectSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/TrailEffect.h"

namespace Engine {

EffectSystem::EffectSystem() {
    _hook = Application::Current().AddHook(FrameHook::Animation, [this] { Step(); }, kHookOrder);
}

EffectSystem::~EffectSystem() {
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

template <class T>
void EffectSystem::Insert(List<T>& list, T& item) {
    if (item._slot >= 0) return;
    item._slot = int(list.entries.size());
    list.entries.push_back(&item);
}

template <class T>
void EffectSystem::Erase(List<T>& list, T& item) {
    if (item._slot < 0) return;
    list.entries[size_t(item._slot)] = nullptr;
    item._slot = -1;
    ++list.holes;
}

template <class T, class F>
void EffectSystem::Walk(List<T>& list, F&& step) {
    ++list.walking;
    // Items added during the walk lie past n and are first stepped by the next one.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        T* item = list.entries[i];
        if (!item) continue;
        try {
            step(*item);
        } catch (const std::exception& e) {
            // One failing item is logged and the rest still run.
            Log::Exception(item->ToString(), e);
        }
    }
    // Only the outermost walk compacts, because moving entries would upset the index of a loop
    // still running.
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

void EffectSystem::Add(ParticleEffect& e) { Insert(_particles, e); }
void EffectSystem::Remove(ParticleEffect& e) { Erase(_particles, e); }
void EffectSystem::Add(TrailEffect& t) { Insert(_trails, t); }
void EffectSystem::Remove(TrailEffect& t) { Erase(_trails, t); }

void EffectSystem::Step() {
    const float game = Time::Delta(), real = Time::RealDelta();
    Walk(_particles, [&](ParticleEffect& e) { e.Simulate(e.unscaledTime ? real : game); });
    Walk(_trails, [&](TrailEffect& t) { t.Simulate(t.unscaledTime ? real : game); });
}

}  // namespace Engine
