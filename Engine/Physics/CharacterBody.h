#pragma once
#include "Engine/Physics/Collider.h"

namespace Engine {

// A capsule moved by code that stops at solid colliders and slides along them, with gravity.
// It is a collider itself (queries and triggers see it) and counts as a moving body for
// trigger contacts. Dynamic bodies are not pushed by it.
class CharacterBody : public Collider {
public:
    static void Reflect(TypeBuilder<CharacterBody>& type);
    CharacterBody();

    // Walks at `velocity` for this frame's delta time (its vertical part is ignored); gravity
    // pulls the body down while it is not on the ground.
    void Walk(Vec3 velocity);
    // Moves by `motion`, stopping at and sliding along solid colliders; no gravity.
    void Move(Vec3 motion);

    // The velocity of the last move, as achieved (walls and floors take their share).
    Vec3 velocity() const { return _velocity; }
    bool isGrounded() const { return _grounded; }
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float w) { _skinWidth = w > 0 ? w : 0.001f; }

private:
    float _skinWidth = 0.01f;
    float _fallSpeed = 0;
    Vec3 _velocity;
    bool _grounded = false;
};

}  // namespace Engine
