#pragma once
#include <cstdint>
#include <optional>

#include "Engine/Math/Vec3.h"

namespace Engine {

// Queries of the navigation mesh the agents walk (see NavSurface::Build).
namespace Navigation {

// Bit n stands for area n (0..15).
inline constexpr uint32_t AllAreas = 0xffffffffu;
constexpr uint32_t Area(int area) { return area >= 0 && area < 32 ? 1u << area : 0u; }

// The mesh point nearest to `point` within `maxDistance` on polygons of the given areas, or
// none (also when no mesh is built).
std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance, uint32_t areas = AllAreas);
// Whether a navigation mesh is built.
bool HasMesh();

}  // namespace Navigation
}  // namespace Engine
