#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/Application.h"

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
    size_t ParticleEffectCount() const { return _particles.entries.size() - _particles.holes; }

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

    List<ParticleEffect> _particles;
    List<TrailEffect> _trails;
    int _hook = 0;
};

}  // namespace Engine
