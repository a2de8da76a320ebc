/*
 * Casts physics rays from a transform, draws each as a debug line and offers the result as a hit,
 * a yes or no, a list or a mean angle. All the static helpers end in GetHit, so drawing and the
 * optional pause apply to each ray cast. The component at the end uses the forward helper from its
 * physics step and stores the latest result for its getters.
 */
#include "Tarn/Utilities/TarnRay.h"

#include <cmath>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/Physics.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Utilities {

namespace {
// Reads the setting at each cast, so a change takes effect on the next ray; without the settings
// data there is no pause.
void PauseIfAsked() {
    const Tarn::Utils::CoreSettings* core = CommonGameplayFacade::_coreData();
    if (core && core->raycastDebugPauseEnabled) Engine::Debug::BreakInEditor();
}

Engine::Vec3 Turned(Engine::Vec3 normal, int i, int raysCount) {
    // With 10 rays, i = 3 turns the vector by 108 degrees about the up axis. Callers reach this
    // only inside loops bounded by raysCount, so a count of 0 never gets to the division.
    return Engine::Quat::FromAxisAngle(Engine::Vec3::Up(), 360.0f / float(raysCount) * float(i)) * normal;
}
}  // namespace

std::optional<Engine::RayHit> TarnRay::GetHit(const Engine::Transform& transform, Engine::Vec3 direction, float length,
                                              Engine::LayerMask layerMask) {
    const Engine::Vec3 origin = transform.position();
    std::optional<Engine::RayHit> hit = Engine::Physics::CastRay(Engine::Ray(origin, direction), length, layerMask);
    if (hit) {
        Engine::Debug::DrawRay(origin, direction * hit->distance, Engine::Color::Green());
    } else {
        Engine::Debug::DrawRay(origin, direction * length, Engine::Color::Red());
    }
    // Comes after the drawing, so the line for this ray has been issued before play stops.
    PauseIfAsked();
    return hit;
}

std::optional<Engine::RayHit> TarnRay::GetForwardHit(const Engine::Transform& transform, float length,
                                                     Engine::LayerMask layerMask) {
    return GetHit(transform, transform.forward(), length, layerMask);
}

bool TarnRay::IsForwardHit(const Engine::Transform& transform, float length, Engine::LayerMask layerMask) {
    return GetForwardHit(transform, length, layerMask).has_value();
}

bool TarnRay::IsHit(const Engine::Transform& transform, Engine::Vec3 direction, float length,
                    Engine::LayerMask layerMask) {
    return GetHit(transform, direction, length, layerMask).has_value();
}

std::vector<Engine::RayHit> TarnRay::GetHitAngular(const Engine::Transform& transform, Engine::Vec3 normal,
                                                   float length, Engine::LayerMask layerMask, int raysCount) {
    std::vector<Engine::RayHit> hits;
    for (int i = 0; i < raysCount; ++i)
        if (auto hit = GetHit(transform, Turned(normal, i, raysCount), length, layerMask)) hits.push_back(*hit);
    return hits;
}

std::optional<float> TarnRay::GetAverageHitAngle(const Engine::Transform& transform, Engine::Vec3 normal, float length,
                                                 Engine::LayerMask layerMask, int raysCount) {
    float sum = 0;
    int count = 0;
    for (int i = 0; i < raysCount; ++i) {
        if (!GetHit(transform, Turned(normal, i, raysCount), length, layerMask)) continue;
        // Adds the ray's turning angle, not an angle of the surface hit: with 10 rays, hits at i =
        // 1 and i = 2 add 36 and 72 and average 54.
        sum += 360.0f / float(raysCount) * float(i);
        ++count;
    }
    // Keeps "nothing hit" distinct from a real mean of 0, and avoids dividing by zero.
    if (count == 0) return std::nullopt;
    return sum / float(count);
}

bool TarnRay::IsHitAngular(const Engine::Transform& transform, Engine::Vec3 normal, float length,
                           Engine::LayerMask layerMask, int raysCount) {
    // Stops at the first hit, so the remaining rays are neither cast nor drawn.
    for (int i = 0; i < raysCount; ++i)
        if (GetHit(transform, Turned(normal, i, raysCount), length, layerMask)) return true;
    return false;
}

}  // namespace Tarn::Utilities

namespace Tarn {

void TarnRay::Reflect(Engine::TypeBuilder<TarnRay>& t) {
    t.Field("_layer", &TarnRay::_layer, "layers the ray can hit")
        .Field("_distance", &TarnRay::_distance, "length of the forward ray, metres")
        .Field("_checkFramesDelay", &TarnRay::_checkFramesDelay, "negative: cast every physics step; n > 0: only on frames whose number is a multiple of n; 0 never casts");
}

void TarnRay::OnPhysicsStep() {
    // A negative value is handled first and skips the frame test. With 5, the test below passes on
    // frames 0, 5, 10 and so on.
    if (_checkFramesDelay < 0) {
        Check();
        return;
    }
    // fmod by 0 is NaN, so a zero spacing never checks.
    if (std::fmod(double(Engine::Time::FrameIndex()), double(_checkFramesDelay)) == 0) Check();
}

void TarnRay::Check() {
    // A miss overwrites the previous hit with an empty one; between checks both fields keep the
    // last result.
    _hit = Tarn::Utilities::TarnRay::GetForwardHit(transform(), _distance, _layer);
    _is = _hit.has_value();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::TarnRay, Tarn::Utilities::SmartScriptAlloc)
