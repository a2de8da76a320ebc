/*
 * Clamps and limits numbers, measures distances and angles between points or transforms, averages
 * vectors and turns transforms towards a target at their own height. The transform overloads
 * mostly reduce to positions and hand over to the vector versions. Apart from DistanceToPlayer,
 * which looks up the current player, results depend on the arguments alone, and only the
 * LookAtOnlyY pair changes a transform.
 */
#include "Tarn/Utilities/MathSugar.h"

#include <cmath>

#include "Engine/Math/MathUtil.h"
#include "Engine/Math/Quat.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Gameplay/Player.h"

namespace Tarn::Utilities {

int32_t MathSugar::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Expects min <= max, as the bounds are not reordered. A NaN value fails both comparisons and
// comes back as NaN.
float MathSugar::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float MathSugar::Clamp(float value, Engine::Vec2 v) { return Clamp(value, v.x, v.y); }

Engine::Vec3 MathSugar::SignedClamp(Engine::Vec3 v, Engine::Vec3 limits) {
    return {SignedClamp(v.x, limits.x), SignedClamp(v.y, limits.y), SignedClamp(v.z, limits.z)};
}

// The range must not be negative, or the two bounds would swap.
float MathSugar::SignedClamp(float value, float range) { return Clamp(value, -range, range); }

int32_t MathSugar::LimitMax(int32_t value, int32_t max) { return value < max ? value : max; }
// A NaN value fails the comparison, so the limit is returned, unlike in Clamp; LimitMin does the
// same.
float MathSugar::LimitMax(float value, float max) { return value < max ? value : max; }
int32_t MathSugar::LimitMin(int32_t value, int32_t min) { return value > min ? value : min; }
float MathSugar::LimitMin(float value, float min) { return value > min ? value : min; }

float MathSugar::Abs(float value) { return std::fabs(value); }
// The value must be above INT32_MIN, whose negation does not fit in int32_t.
int32_t MathSugar::Abs(int32_t value) { return value < 0 ? -value : value; }

float MathSugar::Max(Engine::Vec2 v) { return v.x > v.y ? v.x : v.y; }

bool MathSugar::Between(int32_t i, int32_t a, int32_t b) { return a <= i && i <= b; }
// Both ends count as inside; with a > b the result is false for every i.
bool MathSugar::Between(float i, float a, float b) { return a <= i && i <= b; }

float MathSugar::FactorRange(float factor, float min, float max) {
    const float hi = min > max ? min : max;
    const float lo = min > max ? max : min;
    return hi + (hi - lo) * factor;
}

Engine::Vec3 MathSugar::SetY(Engine::Vec3 target, float value) { return {target.x, value, target.z}; }

float MathSugar::DistanceTo(Engine::Vec3 from, Engine::Vec3 to) { return Engine::Vec3::Distance(from, to); }

float MathSugar::DistanceTo(const Engine::Transform& from, const Engine::Transform& to) {
    return Engine::Vec3::Distance(from.position(), to.position());
}

float MathSugar::DistanceToPlayer(const Engine::Transform& t) {
    Tarn::Player* player = CommonGameplayFacade::_player();
    if (!player) throw Engine::NotFoundError("There is no player to measure the distance to!");
    return DistanceTo(t, player->transform());
}

bool MathSugar::InRange(const Engine::Transform& from, const Engine::Transform& to, float d) {
    return InRange(from, to.position(), d);
}

bool MathSugar::InRange(const Engine::Transform& from, Engine::Vec3 to, float d) {
    // Comparing squares saves the square root. A point exactly d away is out of range, and d
    // should not be negative, since squaring drops its sign.
    return Engine::Vec3::SqrDistance(from.position(), to) < d * d;
}

bool MathSugar::InRangeIgnoreY(const Engine::Transform& from, const Engine::Transform& to, float d) {
    return InRangeIgnoreY(from, to.position(), d);
}

bool MathSugar::InRangeIgnoreY(const Engine::Transform& from, Engine::Vec3 to, float d) {
    const Engine::Vec3 p = from.position();
    // Height is dropped from both points: (0, 10, 0) and (3, 0, 4) are 5 apart here, in range for
    // d = 6 but not for d = 5.
    return Engine::Vec2::Distance(p.XZ(), to.XZ()) < d;
}

Engine::Transform* MathSugar::Closest(const Engine::Transform& from, const std::vector<Engine::Component*>& to) {
    return Closest(from, std::span<Engine::Component* const>(to));
}

Engine::Transform* MathSugar::Closest(const Engine::Transform& from, std::span<Engine::Component* const> to) {
    // The explicit template argument selects the generic search; a plain Closest(from, to) would
    // pick this very overload and recurse without end.
    Engine::Component* nearest = Closest<std::span<Engine::Component* const>>(from, to);
    return nearest ? &nearest->transform() : nullptr;
}

Engine::Vec3 MathSugar::AveragePosition(std::span<Engine::Transform* const> transforms) {
    Engine::Vec3 sum;
    // Elements are dereferenced untested, so each must point to a live transform.
    for (const Engine::Transform* t : transforms) sum += t->position();
    return transforms.empty() ? Engine::Vec3::Zero() : sum / float(transforms.size());
}

Engine::Vec3 MathSugar::Average(std::span<const Engine::Vec3> vectors) {
    Engine::Vec3 sum;
    for (Engine::Vec3 v : vectors) sum += v;
    // An empty span yields the zero vector instead of a division by zero.
    return vectors.empty() ? Engine::Vec3::Zero() : sum / float(vectors.size());
}

Engine::Vec3 MathSugar::AngleToVector(Engine::Vec3 angle, const Engine::Transform& t) {
    // The rotation is applied to the world-space forward direction, so the angles turn about the
    // world axes, not the transform's own; a zero angle returns forward itself.
    return Engine::Quat::FromEuler(angle) * t.forward();
}

float MathSugar::Angle360(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 o) {
    // An o within about 1e-5 of the origin is taken as the origin, and the points are used as they
    // are.
    if (o.SqrLength() >= 1e-10f) {
        p1 = p1 - o;
        p2 = p2 - o;
    }
    p1 = p1.Normalized();
    p2 = p2.Normalized();
    const float lengths = p1.Length() * p2.Length();
    float angle = 0;
    // A point lying on o has no direction; the angle then stays 0 and the division is skipped.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient slightly past 1, where acos would return NaN.
        const float cosine = Engine::Math::Clamp(Engine::Vec2::Dot(p1, p2) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * Engine::Math::Rad2Deg;
    }
    // acos only covers 0 to 180; a negative cross product means p2 lies clockwise of p1, so the
    // angle is taken the long way round. From (1, 0) to (0, -1) acos gives 90, the cross product
    // is -1 and the result 270. The fmod turns a full 360 into 0.
    if (p1.x * p2.y - p1.y * p2.x < 0) return std::fmod(360.0f - angle, 360.0f);
    return angle;
}

void MathSugar::LookAtOnlyY(Engine::Transform& origin, const Engine::Transform& lookAtTarget, float offsetY) {
    Engine::Vec3 target = lookAtTarget.position();
    // Levelling the target with the origin keeps the turn free of any tilt up or down.
    target.y = origin.position().y;
    origin.Face(target);
    // The offset must follow Face, which sets the rotation anew and would discard an earlier turn.
    origin.Turn({0, offsetY, 0}, Engine::Space::World);
}

void MathSugar::LookAtOnlyY(Engine::Transform& origin, Engine::Vec3 lookAtTarget, std::optional<Engine::Vec3> axis) {
    lookAtTarget.y = origin.position().y;
    origin.Face(lookAtTarget, axis.value_or(Engine::Vec3::Up()));
}

void MathSugar::ThrowEmpty() {
    throw Engine::IndexError("Index was out of range: the collection has no elements.");
}

}  // namespace Tarn::Utilities
