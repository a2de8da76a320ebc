#pragma once
#include <vector>

#include "Engine/Math/Vec2.h"
#include "Engine/Physics/RayHit.h"
#include "Engine/UI/PointerEvent.h"

namespace Engine {

// The pointer system's 3D ray caster: the ray from the main camera through a screen point
// against the colliders of the physics world, within the camera's clip range, on the layers the
// camera draws (less the no-queries layer). Hits are the colliders' objects, nearest first,
// with distances from the camera's near plane.
class PhysicsPointerCaster {
public:
    void operator()(Vec2 screen, std::vector<PointerHit>& out);

private:
    std::vector<RayHit> _hits;
};

}  // namespace Engine
