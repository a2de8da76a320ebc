#pragma once
#include <cstdint>

#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class RigidBody;
class Transform;
}  // namespace Engine

namespace Tarn {

// Distances, coin flips and chances, random boxes and random pushes of rigid bodies.
class OrchardSugar {
public:
    static float DistanceTo(Engine::Vec3 from, Engine::Vec3 to);
    static float DistanceTo(const Engine::Transform& from, const Engine::Transform& to);
    static float Abs(float f);
    static int32_t Abs(int32_t i);
    static bool FlipCoin();
    static bool FlipCoin(int32_t unused);
    static int32_t RandomSign(float unused);
    // chance >= a uniform draw in [0, 1]: 1 always, 0 only on the rare draw of exactly 0.
    static bool Yes(float chance);
    static bool No(float chance);
    static Engine::Vec3 RandomPointInsideBoxY0(float a, bool includeNegative = true);
    static Engine::Vec3 RandomPointInsideBox(float v, bool includeNegative = true);
    // An impulse towards target of a magnitude drawn from force, then a random impulse torque
    // whose box half-size is drawn from torque.
    static void AddForceAndTorque(Engine::RigidBody& rb, const Engine::Transform& target, Engine::Vec2 force,
                                  Engine::Vec2 torque);
    // An explosion centred on target with strength, radius and upward modifier drawn from their
    // ranges, then the same random torque.
    static void AddExplosiveForceAndTorque(Engine::RigidBody& rb, const Engine::Transform& target, Engine::Vec2 force,
                                           Engine::Vec2 r, Engine::Vec2 u, Engine::Vec2 torque);

private:
    static void AddRandomTorque(Engine::RigidBody& rb, Engine::Vec2 torque);
};

}  // namespace Tarn
