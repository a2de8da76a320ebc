#pragma once
// Ray casts from a scene object: the static helper (Tarn::Utilities::TarnRay) and the sensor
// component built on it (Tarn::TarnRay). They share the name, so they share the file.
#include <optional>
#include <vector>

#include "Engine/Core/LayerMask.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/RayHit.h"
#include "Tarn/Core/SmartScriptAlloc.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Utilities {

// Rays from a transform's position. Every cast leaves a debug line (green up to the hit, red over
// the whole length when nothing is hit) and, when the core settings ask for it, pauses play in
// an authoring tool.
class TarnRay {
public:
    static std::optional<Engine::RayHit> GetHit(const Engine::Transform& transform, Engine::Vec3 direction, float length,
                                                Engine::LayerMask layerMask);
    static std::optional<Engine::RayHit> GetForwardHit(const Engine::Transform& transform, float length,
                                                       Engine::LayerMask layerMask);
    static bool IsForwardHit(const Engine::Transform& transform, float length, Engine::LayerMask layerMask);
    static bool IsHit(const Engine::Transform& transform, Engine::Vec3 direction, float length,
                      Engine::LayerMask layerMask);
    // raysCount rays: `normal` turned about the vertical by 360 / raysCount * i degrees, i from 0.
    // The hits in the order of i.
    static std::vector<Engine::RayHit> GetHitAngular(const Engine::Transform& transform, Engine::Vec3 normal,
                                                     float length, Engine::LayerMask layerMask, int raysCount = 10);
    // The mean turning angle of the rays that hit; none when no ray hits.
    static std::optional<float> GetAverageHitAngle(const Engine::Transform& transform, Engine::Vec3 normal,
                                                   float length, Engine::LayerMask layerMask, int raysCount = 10);
    static bool IsHitAngular(const Engine::Transform& transform, Engine::Vec3 normal, float length,
                             Engine::LayerMask layerMask, int raysCount = 10);
};

}  // namespace Tarn::Utilities

namespace Tarn {

// Casts forward from its object every physics step, or on frames whose number is a multiple of
// _checkFramesDelay when that is not negative (0 never checks).
class TarnRay : public Tarn::Utilities::SmartScriptAlloc {
public:
    Engine::LayerMask _layer;
    float _distance = 0;
    float _checkFramesDelay = -1;

    const std::optional<Engine::RayHit>& Hit() const { return _hit; }
    bool IsHit() const { return _is; }

    static void Reflect(Engine::TypeBuilder<TarnRay>& t);

    void OnPhysicsStep() override;

private:
    void Check();

    bool _is = false;
    std::optional<Engine::RayHit> _hit;
};

}  // namespace Tarn
