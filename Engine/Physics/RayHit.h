#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

// The record of a ray cast result. The collider reads null once it has been destroyed.
struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ptr<Collider> collider;

    SceneObject* sceneObject() const;
    Transform* transform() const;
    RigidBody* rigidBody() const;
};

}  // namespace Engine
