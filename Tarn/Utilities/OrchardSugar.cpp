/*
 * Forwards distances, signs and random boxes to the engine and TarnMath, and pushes rigid bodies
 * with randomised impulses. Both push methods draw their magnitudes, apply the push, and end in
 * AddRandomTorque, so the spin is drawn last. Nothing is stored here; the draws come from the
 * engine's shared generator, so their number and order affect what later callers get.
 */
#include "Tarn/Utilities/OrchardSugar.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

using Tarn::Utilities::TarnMath;

float OrchardSugar::DistanceTo(Engine::Vec3 from, Engine::Vec3 to) { return Engine::Vec3::Distance(from, to); }

float OrchardSugar::DistanceTo(const Engine::Transform& from, const Engine::Transform& to) {
    return Engine::Vec3::Distance(from.position(), to.position());
}

float OrchardSugar::Abs(float f) { return std::fabs(f); }
int32_t OrchardSugar::Abs(int32_t i) { return i < 0 ? -i : i; }

bool OrchardSugar::FlipCoin() { return TarnMath::RandomSign() > 0; }
bool OrchardSugar::FlipCoin(int32_t) { return FlipCoin(); }
int32_t OrchardSugar::RandomSign(float) { return TarnMath::RandomSign(); }

// Each call makes a fresh draw, so Yes and No asked separately with the same chance are not
// opposites. With chance 0.3, a draw of 0.25 says yes and one of 0.31 says no.
bool OrchardSugar::Yes(float chance) { return chance >= Engine::Random::Value(); }
bool OrchardSugar::No(float chance) { return !Yes(chance); }

Engine::Vec3 OrchardSugar::RandomPointInsideBoxY0(float a, bool includeNegative) {
    return TarnMath::RandomPointInsideBox(a, 0, a, includeNegative);
}

Engine::Vec3 OrchardSugar::RandomPointInsideBox(float v, bool includeNegative) {
    return TarnMath::RandomPointInsideBox(v, v, v, includeNegative);
}

void OrchardSugar::AddForceAndTorque(Engine::RigidBody& rb, const Engine::Transform& target, Engine::Vec2 force,
                                     Engine::Vec2 torque) {
    // Normalized gives zero for points closer than 0.00001.
    const Engine::Vec3 direction = (target.position() - rb.position()).Normalized();
    const float magnitude = Engine::Random::Range(force.x, force.y);
    // A body sitting on the target has a zero direction and gets only the torque.
    rb.AddForce(direction * magnitude, Engine::ForceKind::Impulse);
    AddRandomTorque(rb, torque);
}

void OrchardSugar::AddExplosiveForceAndTorque(Engine::RigidBody& rb, const Engine::Transform& target,
                                              Engine::Vec2 force, Engine::Vec2 r, Engine::Vec2 u,
                                              Engine::Vec2 torque) {
    const float strength = Engine::Random::Range(force.x, force.y);
    const float radius = Engine::Random::Range(r.x, r.y);
    const float upwards = Engine::Random::Range(u.x, u.y);
    rb.AddExplosion(strength, target.position(), radius, upwards);
    AddRandomTorque(rb, torque);
}

void OrchardSugar::AddRandomTorque(Engine::RigidBody& rb, Engine::Vec2 torque) {
    const float m = Engine::Random::Range(torque.x, torque.y);
    // One draw bounds all three axes: with m = 4 each component lies in [-4, 4] independently.
    rb.AddTorque(TarnMath::RandomPointInsideBox(m, true), Engine::ForceKind::Impulse);
}

}  // namespace Tarn
