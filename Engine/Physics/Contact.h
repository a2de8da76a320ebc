#pragma once
#include <array>
#include <span>

#include "Engine/Math/Vec3.h"

namespace Engine {

class Collider;
class RigidBody;
class SceneObject;

// One point of a contact, seen from the receiving object: `point` lies on the other collider's
// surface and `normal` points from the other collider towards the receiver.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;  // negative while the shapes overlap
};

// What OnCollisionBegin / OnCollisionEnd tell the receiver about the other side. The pointers
// are valid for the duration of the callback only.
struct Contact {
    Collider* collider = nullptr;        // the other collider
    SceneObject* sceneObject = nullptr;  // the other collider's scene object
    RigidBody* rigidBody = nullptr;      // the other collider's body, if it has one
    Collider* thisCollider = nullptr;    // the receiver's own collider of this contact
    Vec3 relativeVelocity;               // receiver's velocity minus the other's
    // Bullet keeps at most four points per pair. An end carries no points.
    std::array<ContactPoint, 4> points{};
    int pointCount = 0;

    std::span<const ContactPoint> Points() const { return {points.data(), size_t(pointCount)}; }
};

}  // namespace Engine
