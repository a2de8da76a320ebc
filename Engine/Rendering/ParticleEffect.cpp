/*
 * Simulates particles on the CPU. A Simulate step first ages, retires and moves the live
 * particles, then advances the effect's clock and spawns what the rate and the bursts owe for the
 * elapsed span. Each of those spawns gets the age it would have by the end of the step and is
 * moved that far at once, so that a long frame does not release its particles in one clump.
 * Enabling joins the EffectSystem and can start playback; disabling leaves it and drops the
 * particles.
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

// Takes the two bounds in either order.
float RangeOf(Vec2 r) { return r.x <= r.y ? Random::Range(r.x, r.y) : Random::Range(r.y, r.x); }
}  // namespace

void ParticleBurst::Reflect(RecordBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& b) {
    b.Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("playOnStart", &ParticleEffect::playOnStart)
        .Field("startDelay", &ParticleEffect::startDelay)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("bursts", &ParticleEffect::bursts)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("endColor", &ParticleEffect::endColor)
        .Field("endSize", &ParticleEffect::endSize)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("shape", &ParticleEffect::shape)
        .Field("shapeRadius", &ParticleEffect::shapeRadius)
        .Field("coneAngle", &ParticleEffect::coneAngle)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("worldSpace", &ParticleEffect::worldSpace)
        .Field("unscaledTime", &ParticleEffect::unscaledTime)
        .Method("Play", &ParticleEffect::Play)
        .Method("Clear", &ParticleEffect::Clear);
}

// Returns at once while playing, so a restart needs Stop first. Particles still alive are kept.
void ParticleEffect::Play() {
    if (_playing) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _nextEmit = 0;
}

// Without clear, live particles play out, since Simulate moves them whether or not the effect is
// playing.
void ParticleEffect::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() { _particles.clear(); }

// Works on a stopped effect too, up to maxParticles.
void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0);
}

void ParticleEffect::Integrate(Particle& p, float dt) const {
    if (gravity != 0) p.velocity.y -= gravity * kGravity * dt;
    p.position += p.velocity * dt;
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // The tint runs from white to endColor, so endColor multiplies startColor instead of replacing
    // it. endSize is a factor as well: with endSize 0 at half life, size is startSize * (1 - 0.5).
    p.color = p.startColor * Color::Lerp(Color::White(), endColor, t);
    p.size = p.startSize * (1 + (endSize - 1) * t);
}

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
            // The exact centre gives no direction, so one is drawn at random.
            if (dir == Vec3::Zero()) dir = Random::OnSphere();
            if (shape == ParticleShape::Hemisphere && dir.y < 0) {
                pos.y = -pos.y;
                dir.y = -dir.y;
            }
            break;
        }
        case ParticleShape::Cone: {
            Vec2 c = Random::InCircle();
            pos = Vec3(c.x, 0, c.y) * shapeRadius;
            // The direction rises 1 and leans sideways by up to tan(coneAngle), which makes
            // coneAngle the half angle: 45 degrees allows a lean of 1. The clamp keeps the tangent
            // finite.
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
    // Drops a particle whose whole life fits inside the step, and any without a positive lifetime.
    if (age >= p.lifetime) return;
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.ToWorld(pos);
        p.velocity = t.ToWorldDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.age = age;
    Integrate(p, age);
    _particles.push_back(p);
}

void ParticleEffect::Simulate(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and i stays put, so it is aged next; order is not
            // kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        Integrate(p, dt);
        ++i;
    }
    if (_playing) {
        const double t0 = _time, t1 = _time + dt;
        _time = t1;
        if (_emitting) {
            // Emission time starts after startDelay. The step covers lo up to but not including
            // hi, so consecutive steps do not emit the same moment twice.
            const double e0 = t0 - startDelay, e1 = t1 - startDelay;
            if (e1 > 0) {
                const double lo = std::max(e0, 0.0);
                const double end = loop ? std::numeric_limits<double>::infinity() : std::max(double(duration), 0.0);
                const double hi = std::min(e1, end);
                if (emissionRate > 0) {
                    const double step = 1.0 / emissionRate;
                    if (_nextEmit < lo) _nextEmit = lo;  // the rate was 0 or the effect just started
                    while (_nextEmit < hi) {
                        // At rate 10, a step from 0 to 0.25 spawns at 0, 0.1 and 0.2 with ages
                        // 0.25, 0.15 and 0.05; 0.3 is left for the next step.
                        Spawn(float(e1 - _nextEmit));
                        _nextEmit += step;
                    }
                } else {
                    _nextEmit = hi;
                }
                if (!bursts.empty() && duration > 0 && hi > lo) {
                    const double d = duration;
                    long long p0 = loop ? (long long)std::floor(lo / d) : 0;
                    long long p1 = loop ? (long long)std::floor(hi / d) : 0;
                    // When a long step spans more passes than the limit, the latest ones are kept.
                    p0 = std::max(p0, p1 - kMaxBurstPasses + 1);
                    for (long long p = p0; p <= p1; ++p)
                        for (const ParticleBurst& b : bursts) {
                            // Effect time of the burst: with duration 2, a burst at 0.5 in pass 3
                            // is due at 6.5.
                            double g = double(p) * d + std::clamp(double(b.time), 0.0, d);
                            if (g >= lo && g < hi)
                                for (int k = 0; k < b.count; ++k) Spawn(float(e1 - g));
                        }
                }
                if (!loop && e1 >= end) _emitting = false;
            }
        }
        // A one-shot effect counts as playing until its last particle is gone.
        if (!_emitting && _particles.empty()) _playing = false;
    }
}

// World-space box: local particles are transformed one by one, then the box grows by half the
// largest particle size on every side. With no particles it shrinks to the object's position.
Box3 ParticleEffect::bounds() const {
    if (_particles.empty()) return Box3(transform().position(), Vec3::Zero());
    const Mat4* m = worldSpace ? nullptr : &transform().localToWorld();
    Vec3 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 mx = -mn;
    float size = 0;
    for (const Particle& p : _particles) {
        Vec3 q = m ? m->MultiplyPoint3x4(p.position) : p.position;
        mn = Vec3::Min(mn, q);
        mx = Vec3::Max(mx, q);
        size = std::max(size, p.size);
    }
    Vec3 pad = Vec3::One() * (size * 0.5f);
    return Box3::FromMinMax(mn - pad, mx + pad);
}

void ParticleEffect::OnEnabled() {
    EffectSystem::Get().Add(*this);
    if (playOnStart) {
        Stop(true);
        Play();
    }
}

void ParticleEffect::OnDisabled() {
    if (auto* s = Application::Current().FindModule<EffectSystem>()) s->Remove(*this);
    Stop(true);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::ParticleEffect, Engine::RenderView)
