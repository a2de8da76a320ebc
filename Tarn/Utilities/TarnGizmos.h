#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Math/Vec3.h"

namespace Tarn {

// Coloured solid shapes in the engine's debug drawing, for the scene view while authoring;
// headless nothing draws them.
class TarnGizmos {
public:
    static void Sphere(Engine::Vec3 p, float r, Engine::Color c);
    // Drawn solid as well, exactly like Sphere.
    static void SphereWire(Engine::Vec3 p, float r, Engine::Color c);
    // A box of size r centred at p.
    static void Box(Engine::Vec3 p, Engine::Vec3 r, Engine::Color c);
};

}  // namespace Tarn
