#pragma once
#include "Engine/Rendering/MeshData.h"

namespace Engine {

// The built-in shapes, centred on the origin, Y up:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   radius 0.5, height 2 along Y (hemispheres included)
//   Cylinder  radius 0.5, height 2 along Y, with caps
//   Plane     1 x 1 in XZ, facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

namespace PrimitiveMesh {
// Made on first use and kept for the process; safe to read from any thread.
const MeshData& Get(PrimitiveShape shape);
const char* Name(PrimitiveShape shape);
}  // namespace PrimitiveMesh

}  // namespace Engine
