/*
 * Steps the registered particle effects and trails once per animation hook call, installed by the
 * constructor and removed by the destructor.
 */
#include "Engine/Rendering/EffectSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/TrailEffect.h"

namespace Engine {

EffectSystem::EffectSystem() {
    _hook = Application::Current().AddHook(FrameHook::Animation, [this] { Step(); }, kHookOrder);
}

EffectSystem::~EffectSystem() {
    // The application may already be gone here.
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

template <class T>
void EffectSystem::Walk(List<T>& list, float game, float real) {
    // Each item gets its own Guarded call, labelled with its text, and its unscaledTime flag
    // chooses between real and game delta.
    list.Walk([&](T* item) {
        Guarded([item] { return item->ToString(); }, [&] { item->Simulate(item->unscaledTime ? real : game); });
    });
}

void EffectSystem::Add(ParticleEffect& e) { _particles.Add(&e); }
void EffectSystem::Remove(ParticleEffect& e) { _particles.Remove(&e); }
void EffectSystem::Add(TrailEffect& t) { _trails.Add(&t); }
void EffectSystem::Remove(TrailEffect& t) { _trails.Remove(&t); }

void EffectSystem::Step() {
    const float game = Time::Delta(), real = Time::RealDelta();
    Walk(_particles, game, real);
    Walk(_trails, game, real);
}

}  // namespace Engine
