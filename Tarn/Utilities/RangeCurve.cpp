#include "Tarn/Utilities/RangeCurve.h"

namespace Tarn::Utilities {

float RangeCurve::Compute(float value) const {
    const float lo = Min();
    const float hi = Max();
    if (value < lo) return curve.Evaluate(0) * factor;
    if (value > hi) return curve.Evaluate(1) * factor;
    // lo == hi leaves only value == lo here; 0/0 would read the curve at NaN.
    const float place = hi > lo ? (value - lo) / (hi - lo) : 0.0f;
    return curve.Evaluate(place * factor);
}

void RangeCurve::Reflect(Engine::RecordBuilder<RangeCurve>& r) {
    r.Field("factor", &RangeCurve::factor).Field("curve", &RangeCurve::curve).Field("range", &RangeCurve::range);
}

}  // namespace Tarn::Utilities
