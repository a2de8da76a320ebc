/*
 * Forwards each shape to the engine's debug drawing with its arguments unchanged; both sphere
 * methods make the same call.
 */
#include "Tarn/Utilities/TarnGizmos.h"

#include "Engine/Core/Debug.h"

namespace Tarn {

void TarnGizmos::Sphere(Engine::Vec3 p, float r, Engine::Color c) { Engine::Debug::DrawSphere(p, r, c); }
void TarnGizmos::SphereWire(Engine::Vec3 p, float r, Engine::Color c) { Engine::Debug::DrawSphere(p, r, c); }
void TarnGizmos::Box(Engine::Vec3 p, Engine::Vec3 r, Engine::Color c) { Engine::Debug::DrawBox(p, r, c); }

}  // namespace Tarn
