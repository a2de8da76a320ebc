/*
 * Keeps a trail as a list of world-space points, each stamped with the trail's own clock. Simulate
 * advances that clock, drops expired points from the front and adds new ones at the back, so the
 * list stays ordered by age. AgeFraction and bounds read the same list.
 */
#include "Engine/Rendering/TrailEffect.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/EffectSystem.h"

namespace Engine {

void TrailEffect::Reflect(TypeBuilder<TrailEffect>& b) {
    b.Field("emitting", &TrailEffect::emitting,
            "add points as the object moves; off: no new points, and those there fade out in time")
        .Field("time", &TrailEffect::time, "seconds a point lives, so how long the ribbon is behind a moving object; 0 for no trail")
        .Field("minVertexDistance", &TrailEffect::minVertexDistance,
               "metres the object moves before a new point is added; smaller is smoother and costs more points")
        .Field("startWidth", &TrailEffect::startWidth, "width of the ribbon at the object, metres")
        .Field("endWidth", &TrailEffect::endWidth, "width at the oldest end, metres; 0 tapers to a point")
        .Field("startColor", &TrailEffect::startColor, "colour at the object, times the material's colour")
        .Field("endColor", &TrailEffect::endColor, "colour at the oldest end; alpha 0 fades the tail out")
        .Field("maxPoints", &TrailEffect::maxPoints,
               "most points kept (at least 2); the oldest are dropped first, which shortens a fast trail")
        .Field("unscaledTime", &TrailEffect::unscaledTime, "run on real time, so the game's time scale (a pause) does not slow it")
        .Method("Clear", &TrailEffect::Clear);
}

void TrailEffect::Clear() { _points.clear(); }

float TrailEffect::AgeFraction(size_t index) const {
    // An index out of range, or a trail with no lifetime, counts as fully faded; this also keeps
    // the division below from dividing by zero.
    if (index >= _points.size() || time <= 0) return 1;
    return std::clamp(float((_clock - _points[index].born) / time), 0.0f, 1.0f);
}

void TrailEffect::Simulate(float seconds) {
    // Negative steps count as zero: a clock running back would break the order by age that the
    // expiry scan relies on.
    _clock += std::max(seconds, 0.0f);
    size_t expired = 0;
    while (expired < _points.size() && _clock - _points[expired].born >= time) ++expired;
    // Points are oldest first, so the expired ones form one run at the front and a single erase
    // removes them.
    if (expired) _points.erase(_points.begin(), _points.begin() + std::ptrdiff_t(expired));
    if (!emitting) return;
    Vec3 p = transform().position();
    float minDistance = std::max(minVertexDistance, 0.0f);
    // Squared distances spare a square root. With a minimum of 0 a point is added at each step,
    // even at rest.
    if (_points.empty() || Vec3::SqrDistance(_points.back().position, p) >= minDistance * minDistance) {
        _points.push_back({p, _clock});
        size_t cap = size_t(std::max(maxPoints, 2));
        if (_points.size() > cap) _points.erase(_points.begin(), _points.begin() + std::ptrdiff_t(_points.size() - cap));
    }
}

Box3 TrailEffect::bounds() const {
    // Starting from the object's own position gives an empty trail valid bounds.
    Vec3 mn = transform().position(), mx = mn;
    for (const TrailPoint& t : _points) {
        mn = Vec3::Min(mn, t.position);
        mx = Vec3::Max(mx, t.position);
    }
    // The ribbon reaches half its width to either side of its points, so the wider end sets the
    // margin.
    Vec3 pad = Vec3::One() * (std::max(startWidth, endWidth) * 0.5f);
    return Box3::FromMinMax(mn - pad, mx + pad);
}

void TrailEffect::OnEnabled() {
    EffectSystem::Get().Add(*this);
    Clear();
}

void TrailEffect::OnDisabled() {
    // The system may be absent here, and then there is nothing to leave.
    if (auto* s = Application::Current().FindModule<EffectSystem>()) s->Remove(*this);
    Clear();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::TrailEffect, Engine::RenderView)
