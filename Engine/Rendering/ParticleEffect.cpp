/*
 * Simulates particles on the CPU, from their emission to their death. Play starts the clock, and
 * each call of Simulate first ages and moves the living particles, then spawns those that fell due
 * during the step, from the steady rate and from the bursts. Spawn places a particle by the
 * effect's shape and uses Integrate to bring it up to the present, the same function that moves it
 * afterwards. Enabling the component enters it in the EffectSystem, and disabling it takes it out
 * and drops its particles.
 */
#include "Engine/Rendering/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/EffectSystem.h"

namespace Engine {

namespace {
const bool enumRegistered = [] {
    RegisterEnum<ParticleShape>({{"Point", 0}, {"Sphere", 1}, {"Hemisphere", 2}, {"Cone", 3}, {"Box", 4}});
    return true;
}();

constexpr float kGravity = 9.81f;
// Most passes of a looping effect whose bursts one step fires (a tiny pass under a long frame).
constexpr long long kMaxBurstPasses = 16;

// Takes the two bounds in either order: (3, 1) draws between 1 and 3.
float RangeOf(Vec2 r) { return r.x <= r.y ? Random::Range(r.x, r.y) : Random::Range(r.y, r.x); }
}  // namespace

void ParticleBurst::Reflect(RecordBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time,
            "seconds into each pass (after startDelay), held within 0..duration; no bursts when duration is 0")
        .Field("count", &ParticleBurst::count, "particles emitted at once");
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& b) {
    b.Field("duration", &ParticleEffect::duration,
            "seconds of one pass; a looping effect repeats its bursts every pass and emits at emissionRate without end")
        .Field("loop", &ParticleEffect::loop, "repeat the pass; off: emission stops after duration, and the effect "
                                              "ends when its last particle dies")
        .Field("playOnStart", &ParticleEffect::playOnStart,
               "start from the beginning whenever the object is created or switched on; off: only when Play is called")
        .Field("startDelay", &ParticleEffect::startDelay, "seconds after Play before the first particle, once per Play")
        .Field("emissionRate", &ParticleEffect::emissionRate, "particles per second while emitting; 0 for bursts only")
        .Field("bursts", &ParticleEffect::bursts, "particles emitted at once at given moments of each pass")
        .Field("startLifetime", &ParticleEffect::startLifetime, "(min, max) seconds a particle lives, drawn at random")
        .Field("startSpeed", &ParticleEffect::startSpeed,
               "(min, max) metres per second a particle starts with, drawn at random, along the direction of its shape")
        .Field("startSize", &ParticleEffect::startSize,
               "(min, max) width of a particle in metres at birth, drawn at random; the object's scale does not change it")
        .Field("startColor", &ParticleEffect::startColor, "colour at birth, times the material's colour")
        .Field("endColor", &ParticleEffect::endColor,
               "multiplies the start colour at the end of a life, blended in evenly over the life; white leaves it, alpha 0 fades out")
        .Field("endSize", &ParticleEffect::endSize,
               "multiplies the start size at the end of a life, blended in evenly over the life; 1 keeps the size, 0 shrinks to nothing")
        .Field("gravity", &ParticleEffect::gravity,
               "pull downwards in multiples of 9.81 metres per second squared; 0 for none, negative pulls up; without "
               "worldSpace \"down\" is the object's own")
        .Field("shape", &ParticleEffect::shape,
               "where particles start and which way they fly, \"up\" being the object's +Y: Point from the centre "
               "every way, Sphere outwards from inside, Hemisphere the same but only upwards, Cone up within coneAngle, "
               "Box up from inside a box")
        .Field("shapeRadius", &ParticleEffect::shapeRadius,
               "metres: the sphere's radius, the cone's base radius, half the box's size; Point ignores it")
        .Field("coneAngle", &ParticleEffect::coneAngle, "Cone: widest angle from the cone's axis, degrees, held within 0..89")
        .Field("maxParticles", &ParticleEffect::maxParticles,
               "most particles alive at once; emission beyond it is dropped, not delayed")
        .Field("worldSpace", &ParticleEffect::worldSpace,
               "particles stay where they were emitted when the object moves; off: they move, turn and scale with it")
        .Field("unscaledTime", &ParticleEffect::unscaledTime, "run on real time, so the game's time scale (a pause) does not slow it")
        .Method("Play", &ParticleEffect::Play)
        .Method("Clear", &ParticleEffect::Clear);
}

// Does nothing while the effect is playing, so a restart needs Stop first. Particles still alive
// from before are kept.
void ParticleEffect::Play() {
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _nextEmit = 0;
}

// Without clear, the living particles stay, and Simulate goes on moving them until they die.
void ParticleEffect::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() { _particles.clear(); }

// Works whether or not the effect is playing; maxParticles still applies.
void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0);
}

// Velocity changes before position, so the step already moves at the new speed. Colour and size
// are worked out from their start values each time, so no error builds up over a life: start size
// 2 with endSize 0.5 gives 1.5 at half life.
void ParticleEffect::Integrate(Particle& p, float dt) const {
    if (gravity != 0) p.velocity.y -= gravity * kGravity * dt;
    p.position += p.velocity * dt;
    // A lifetime of 0 counts as the end of life, which avoids dividing by it.
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.color = p.startColor * Color::Lerp(Color::White(), endColor, t);
    p.size = p.startSize * (1 + (endSize - 1) * t);
}

// The age is how long before the end of the current step the particle was due. Starting it that
// much older spreads the particles of a long step along their paths instead of releasing them in
// one clump.
void ParticleEffect::Spawn(float age) {
    if (int(_particles.size()) >= maxParticles) return;
    Vec3 pos, dir;
    switch (shape) {
        case ParticleShape::Point:
            dir = Random::OnSphere();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            pos = Random::InSphere() * shapeRadius;
            dir = pos.Normalized();
            // The centre has no outward direction, and a shapeRadius of 0 puts every particle
            // there, so a random direction is used instead.
            if (dir == Vec3::Zero()) dir = Random::OnSphere();
            // Mirroring both position and direction keeps the flight outward and needs no second
            // draw.
            if (shape == ParticleShape::Hemisphere && dir.y < 0) {
                pos.y = -pos.y;
                dir.y = -dir.y;
            }
            break;
        }
        case ParticleShape::Cone: {
            Vec2 c = Random::InCircle();
            pos = Vec3(c.x, 0, c.y) * shapeRadius;
            // The radius of the direction disc one unit up the axis: 45 degrees gives 1, so the
            // steepest direction leans as far sideways as it rises. The clamp matters because the
            // tangent grows without bound towards 90.
            float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * 3.14159265f / 180.0f);
            Vec2 d = Random::InCircle() * spread;
            dir = Vec3(d.x, 1, d.y).Normalized();
            break;
        }
        case ParticleShape::Box:
            pos = Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)) * shapeRadius;
            dir = Vec3::Up();
            break;
    }
    Particle p;
    p.lifetime = RangeOf(startLifetime);
    float speed = RangeOf(startSpeed);
    p.startSize = RangeOf(startSize);
    p.startColor = startColor;
    // Already dead by the end of the step, such as a lifetime of 0.5 with an age of 0.6. A
    // lifetime of 0 never gets past this test.
    if (age >= p.lifetime) return;
    // World particles are converted once, at birth, with the object's present transform, so its
    // later moves do not carry them along. The others stay in object space, and bounds converts
    // them when it needs to.
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.ToWorld(pos);
        p.velocity = t.ToWorldDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.age = age;
    // Needed even at age 0, because it also sets the colour and size.
    Integrate(p, age);
    _particles.push_back(p);
}

void ParticleEffect::Simulate(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is quick but does not keep the order. The
            // index stays put so that the moved particle is handled in this step too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        Integrate(p, dt);
        ++i;
    }
    // New particles come after the loop above; Spawn has already advanced them to the end of the
    // step, and the loop would move them a second time.
    if (_playing) {
        const double t0 = _time, t1 = _time + dt;
        _time = t1;
        if (_emitting) {
            // The step's start and end on the emission clock, which reads 0 when the delay is
            // over. With a delay of 1, a step from 0.9 to 1.1 covers -0.1 to 0.1, and emission
            // begins at 0.
            const double e0 = t0 - startDelay, e1 = t1 - startDelay;
            if (e1 > 0) {
                const double lo = std::max(e0, 0.0);
                const double end = loop ? std::numeric_limits<double>::infinity() : std::max(double(duration), 0.0);
                const double hi = std::min(e1, end);
                if (emissionRate > 0) {
                    const double step = 1.0 / emissionRate;
                    if (_nextEmit < lo) _nextEmit = lo;  // the rate was 0 or the effect just started
                    // At 10 per second, a first step of 0.25 spawns at 0, 0.1 and 0.2 with ages
                    // 0.25, 0.15 and 0.05, and leaves 0.3 for the next step. The remainder carries
                    // over, so the rate does not depend on the step length.
                    while (_nextEmit < hi) {
                        Spawn(float(e1 - _nextEmit));
                        _nextEmit += step;
                    }
                } else {
                    // Moves the mark along while the rate is 0, so raising the rate later releases
                    // no backlog.
                    _nextEmit = hi;
                }
                if (!bursts.empty() && duration > 0 && hi > lo) {
                    const double d = duration;
                    // The passes this step touches: with a duration of 2, a step from 3.9 to 4.1
                    // touches passes 1 and 2, and a burst at time 0 of pass 2 fires at 4 with age
                    // 0.1.
                    long long p0 = loop ? (long long)std::floor(lo / d) : 0;
                    long long p1 = loop ? (long long)std::floor(hi / d) : 0;
                    // Keeps the latest passes: if a step spans passes 0 to 99, it starts at 84.
                    p0 = std::max(p0, p1 - kMaxBurstPasses + 1);
                    for (long long p = p0; p <= p1; ++p)
                        for (const ParticleBurst& b : bursts) {
                            double g = double(p) * d + std::clamp(double(b.time), 0.0, d);
                            // The start is included and the end is not, so a burst on the border
                            // of two steps fires in the later one and not twice.
                            if (g >= lo && g < hi)
                                for (int k = 0; k < b.count; ++k) Spawn(float(e1 - g));
                        }
                }
                if (!loop && e1 >= end) _emitting = false;
            }
        }
        // The effect counts as playing until its last particle is gone. A looping one keeps
        // emitting and so does not end here by itself.
        if (!_emitting && _particles.empty()) _playing = false;
    }
}

// The box is in world space. With no particles it is a point at the object's position.
Box3 ParticleEffect::bounds() const {
    if (_particles.empty()) return Box3(transform().position(), Vec3::Zero());
    const Mat4* m = worldSpace ? nullptr : &transform().localToWorld();
    // Starting from the opposite extremes lets the first particle set both corners.
    Vec3 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 mx = -mn;
    float size = 0;
    for (const Particle& p : _particles) {
        Vec3 q = m ? m->MultiplyPoint3x4(p.position) : p.position;
        mn = Vec3::Min(mn, q);
        mx = Vec3::Max(mx, q);
        size = std::max(size, p.size);
    }
    // Positions are particle centres, so the box grows by half the largest size: 0.4 adds 0.2 on
    // each side.
    Vec3 pad = Vec3::One() * (size * 0.5f);
    return Box3::FromMinMax(mn - pad, mx + pad);
}

void ParticleEffect::OnEnabled() {
    EffectSystem::Get().Add(*this);
    if (playOnStart) {
        // Play would return at once if the effect were still playing; stopping first makes it
        // start from zero with no old particles.
        Stop(true);
        Play();
    }
}

void ParticleEffect::OnDisabled() {
    // Looks the system up without requiring it, so disabling also works when it is not there.
    if (auto* s = Application::Current().FindModule<EffectSystem>()) s->Remove(*this);
    Stop(true);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::ParticleEffect, Engine::RenderView)
