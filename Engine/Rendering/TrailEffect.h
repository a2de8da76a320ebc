#pragma once
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Rendering/RenderView.h"

namespace Engine {

struct TrailPoint {
    Vec3 position;  // world space
    double born = 0;
};

// A ribbon left behind a moving object: while `emitting`, a point is added whenever the object
// has moved `minVertexDistance` from the last one; points fade out over `time` seconds.
class TrailEffect : public RenderView {
public:
    bool emitting = true;
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    int maxPoints = 256;
    bool unscaledTime = false;

    static void Reflect(TypeBuilder<TrailEffect>& b);

    void Clear();
    const std::vector<TrailPoint>& points() const { return _points; }
    // 0 for a point just added, 1 for one about to vanish.
    float AgeFraction(size_t index) const;
    double clock() const { return _clock; }

    Box3 bounds() const override;

    void Simulate(float seconds);
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<TrailPoint> _points;  // oldest first
    double _clock = 0;
    int _slot = -1;
    friend class EffectSystem;
    template <class>
    friend struct SlotMember;  // the system's list reads _slot
};

}  // namespace Engine
