/*
 * Turns an input value into a reading of an authored curve, and describes the fields for
 * reflection.
 */
#include "Tarn/Utilities/RangeCurve.h"

namespace Tarn::Utilities {

float RangeCurve::Compute(float value) const {
    // Sorting the ends lets the range be authored backwards: (10, 2) gives lo 2 and hi 10, so a
    // value of 4 sits at place 0.25.
    const float lo = Min();
    const float hi = Max();
    if (value < lo) return curve.Evaluate(0) * factor;
    if (value > hi) return curve.Evaluate(1) * factor;
    // lo == hi leaves only value == lo here; 0/0 would read the curve at NaN.
    const float place = hi > lo ? (value - lo) / (hi - lo) : 0.0f;
    return curve.Evaluate(place * factor);
}

void RangeCurve::Reflect(Engine::RecordBuilder<RangeCurve>& r) {
    r.Field("factor", &RangeCurve::factor, "multiplier of the curve's value").Field("curve", &RangeCurve::curve, "curve over 0..1 read at the value's place in the range").Field("range", &RangeCurve::range, "the input values mapped to 0..1 of the curve, in either order; values outside read the curve's ends");
}

}  // namespace Tarn::Utilities
