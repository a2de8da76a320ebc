#pragma once
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

// A curve of cubic Hermite segments through keyframes; outside the keys it holds the end values.
struct AnimationCurve {
    std::vector<Keyframe> keys;  // sorted by time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    // 0 for a curve without keys.
    float Evaluate(float t) const;
    void AddKey(Keyframe k);
    bool operator==(const AnimationCurve&) const = default;
};

}  // namespace Engine
