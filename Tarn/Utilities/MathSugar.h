#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Utilities/ElementAccess.h"

namespace Tarn::Utilities {

// Clamps, limits, distances, range tests, nearest-object searches, averages and angles.
class MathSugar {
public:
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp(float value, float min, float max);
    static float Clamp(float value, Engine::Vec2 v);
    // Each component within [-limit, limit] of the matching component of limits.
    static Engine::Vec3 SignedClamp(Engine::Vec3 v, Engine::Vec3 limits);
    static float SignedClamp(float value, float range);
    static int32_t LimitMax(int32_t value, int32_t max);
    static float LimitMax(float value, float max);
    static int32_t LimitMin(int32_t value, int32_t min);
    static float LimitMin(float value, float min);
    static float Abs(float value);
    static int32_t Abs(int32_t value);
    static float Max(Engine::Vec2 v);
    static bool Between(int32_t i, int32_t a, int32_t b);
    static bool Between(float i, float a, float b);
    // hi + (hi - lo) * factor, with hi and lo the larger and smaller of min and max.
    static float FactorRange(float factor, float min, float max);
    static Engine::Vec3 SetY(Engine::Vec3 target, float value);

    static float DistanceTo(Engine::Vec3 from, Engine::Vec3 to);
    static float DistanceTo(const Engine::Transform& from, const Engine::Transform& to);
    // Distance to the scene's player; NotFoundError when there is none.
    static float DistanceToPlayer(const Engine::Transform& t);
    // Strictly closer than d.
    static bool InRange(const Engine::Transform& from, const Engine::Transform& to, float d);
    static bool InRange(const Engine::Transform& from, Engine::Vec3 to, float d);
    static bool InRangeIgnoreY(const Engine::Transform& from, const Engine::Transform& to, float d);
    static bool InRangeIgnoreY(const Engine::Transform& from, Engine::Vec3 to, float d);

    // The element whose world position is nearest to from's (squared distances; the earlier
    // element wins a tie). Elements are transforms, components, scene objects or handles to
    // them; empty ones are passed over. An empty collection raises IndexError.
    template <std::ranges::input_range R>
    static auto Closest(const Engine::Transform& from, const R& to);
    // Components given as plain components answer with the nearest one's transform.
    static Engine::Transform* Closest(const Engine::Transform& from, const std::vector<Engine::Component*>& to);
    static Engine::Transform* Closest(const Engine::Transform& from, std::span<Engine::Component* const> to);
    // The T on the nearest collider's scene object among those that carry one; null if none do.
    template <class T, std::ranges::input_range R>
    static T* ClosestOfType(const Engine::Transform& from, const R& colliders);

    // Component-wise mean of the world positions (zero for no transforms).
    static Engine::Vec3 AveragePosition(std::span<Engine::Transform* const> transforms);
    static Engine::Vec3 Average(std::span<const Engine::Vec3> vectors);
    // t's forward turned by the Euler angles (degrees).
    static Engine::Vec3 AngleToVector(Engine::Vec3 angle, const Engine::Transform& t);
    // Counter-clockwise angle in [0, 360) from p1 to p2, both seen from o (unless o is zero).
    static float Angle360(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 o = Engine::Vec2::Zero());
    // Turns origin about the vertical only, to face the target at origin's own height, then adds
    // offsetY degrees of world yaw.
    static void LookAtOnlyY(Engine::Transform& origin, const Engine::Transform& lookAtTarget, float offsetY = 0);
    static void LookAtOnlyY(Engine::Transform& origin, Engine::Vec3 lookAtTarget,
                            std::optional<Engine::Vec3> axis = std::nullopt);

private:
    [[noreturn]] static void ThrowEmpty();
};

template <std::ranges::input_range R>
auto MathSugar::Closest(const Engine::Transform& from, const R& to) {
    using Element = std::ranges::range_value_t<R>;
    using Result = decltype(detail::Pointee(std::declval<const Element&>()));
    auto it = std::ranges::begin(to);
    if (it == std::ranges::end(to)) ThrowEmpty();
    const Engine::Vec3 origin = from.position();
    Result answer = detail::Pointee(*it);
    float best = std::numeric_limits<float>::max();
    for (; it != std::ranges::end(to); ++it) {
        Engine::Transform* t = detail::TransformOf(*it);
        if (!t) continue;
        const float d = Engine::Vec3::SqrDistance(origin, t->position());
        if (d < best) {
            best = d;
            answer = detail::Pointee(*it);
        }
    }
    return answer;
}

template <class T, std::ranges::input_range R>
T* MathSugar::ClosestOfType(const Engine::Transform& from, const R& colliders) {
    auto it = std::ranges::begin(colliders);
    if (it == std::ranges::end(colliders)) ThrowEmpty();
    const Engine::Vec3 origin = from.position();
    T* answer = nullptr;
    float best = std::numeric_limits<float>::max();
    for (; it != std::ranges::end(colliders); ++it) {
        Engine::Collider* c = detail::Pointee(*it);
        if (!c) continue;
        T* candidate = c->sceneObject().template Get<T>();
        if (!candidate) continue;
        const float d = Engine::Vec3::SqrDistance(origin, c->transform().position());
        if (d < best) {
            best = d;
            answer = candidate;
        }
    }
    return answer;
}

}  // namespace Tarn::Utilities
