#pragma once
#include <vector>

#include "Engine/Core/Reflection.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Rendering/RenderView.h"

namespace Engine {

// Where particles start and which way they fly, in the effect's own space. Cone and hemisphere
// open along +Y.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };

struct ParticleBurst {
    float time = 0;  // seconds into each pass of the effect
    int count = 10;

    static void Reflect(RecordBuilder<ParticleBurst>& b);
};

struct Particle {
    Vec3 position;  // world space, or the effect's own space without worldSpace
    Vec3 velocity;
    Color color;
    float size = 0;
    float age = 0;
    float lifetime = 1;
    Color startColor;
    float startSize = 0;
};

// A particle emitter simulated on the CPU, so that any backend (or none) can draw it. A pass
// lasts `duration` seconds, during which particles are emitted at `emissionRate` per second
// plus the bursts; a looping effect repeats the pass. With `playOnStart` the effect starts
// whenever its object is created or activated; switching it off clears it, so it starts over
// when switched on again. Random values come from Engine::Random.
// Emission moments (rate particles at 0, 1/rate, 2/rate, ... and the bursts) belong to the frame
// whose span [start, end) holds them, so `emissionRate` x T particles come out in T seconds; a
// particle emitted during a frame is aged by the rest of that frame.
class ParticleEffect : public RenderView {
public:
    float duration = 5;
    bool loop = true;
    bool playOnStart = true;
    float startDelay = 0;
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    Vec2 startLifetime{1, 1};  // (min, max) seconds
    Vec2 startSpeed{1, 1};     // (min, max) units per second
    Vec2 startSize{0.1f, 0.1f};
    Color startColor = Color::White();
    Color endColor = Color::White();  // multiplies the start colour at the end of a life
    float endSize = 1;                // multiplies the start size at the end of a life
    float gravity = 0;                // times 9.81 units per second squared, downwards
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;  // sphere radius, cone base radius, half the box size
    float coneAngle = 25;      // degrees from the cone's axis
    int maxParticles = 1000;
    bool worldSpace = true;  // particles stay where they were emitted when the object moves
    bool unscaledTime = false;

    static void Reflect(TypeBuilder<ParticleEffect>& b);

    // Starts a stopped or finished effect from the beginning; a playing effect goes on as it is.
    void Play();
    // Ends emission; living particles finish their lives unless `clear` is set.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a non-looping effect has emitted its pass and its last
    // particle has died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    float time() const { return float(_time); }  // seconds since Play
    size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& particles() const { return _particles; }

    Box3 bounds() const override;

    // One step of `seconds`; the engine calls it every frame after the animation step.
    void Simulate(float seconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Spawn(float age);
    void Integrate(Particle& p, float dt) const;

    std::vector<Particle> _particles;
    double _time = 0;
    double _nextEmit = 0;  // emission time of the next rate particle, seconds since the delay
    bool _playing = false;
    bool _emitting = false;
    int _slot = -1;
    friend class EffectSystem;
    template <class>
    friend struct SlotMember;  // the system's list reads _slot
};

}  // namespace Engine
