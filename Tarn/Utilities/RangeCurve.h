#pragma once
#include "Engine/Core/Reflection.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vec2.h"

namespace Tarn::Utilities {

// An authored curve over a value range, for other components' fields.
struct RangeCurve {
    float factor = 0;
    Engine::AnimationCurve curve;
    Engine::Vec2 range;  // the ends of the input range, in either order

    float Min() const { return range.x < range.y ? range.x : range.y; }
    float Max() const { return range.x < range.y ? range.y : range.x; }
    // Below the range: the curve's start times factor; above it: its end times factor; inside
    // it: the curve at the value's place in the range times factor. An empty range reads as its
    // start.
    float Compute(float value) const;

    static void Reflect(Engine::RecordBuilder<RangeCurve>& r);
};

}  // namespace Tarn::Utilities
