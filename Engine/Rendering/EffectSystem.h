#pragma once
#include <cstddef>
#include <cstdint>

#include "Engine/Core/Application.h"
#include "Engine/Core/HoleList.h"

namespace Engine {

class ParticleEffect;
class TrailEffect;

// Simulates the enabled particle effects and trails once per frame, after the animation step
// (FrameHook::Animation, late order), so they follow every movement of the frame.
class EffectSystem : public EngineModule {
public:
    EffectSystem();
    ~EffectSystem() override;

    static EffectSystem& Get() { return Application::Current().Module<EffectSystem>(); }
    static constexpr int kHookOrder = 100;

    void Add(ParticleEffect& e);
    void Remove(ParticleEffect& e);
    void Add(TrailEffect& t);
    void Remove(TrailEffect& t);
    size_t ParticleEffectCount() const { return _particles.Count(); }

    void Step();

private:
    template <class T>
    using List = PointerHoleList<T>;
    template <class T>
    static void Walk(List<T>& list, float game, float real);

    List<ParticleEffect> _particles;
    List<TrailEffect> _trails;
    int _hook = 0;
};

}  // namespace Engine
