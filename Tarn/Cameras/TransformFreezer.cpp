/*
 * Takes a snapshot of the object's world position and rotation on creation, then writes the chosen
 * parts of it back every frame. Whatever moved the object in between is overridden on the frozen
 * axes only.
 */
#include "Tarn/Cameras/TransformFreezer.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Tarn::Common {

void TransformFreezer::Reflect(Engine::TypeBuilder<TransformFreezer>& t) {
    t.Field("freezeX", &TransformFreezer::freezeX, "hold the world x position at its value on creation")
        .Field("freezeY", &TransformFreezer::freezeY, "hold the world y position at its value on creation")
        .Field("freezeZ", &TransformFreezer::freezeZ, "hold the world z position at its value on creation")
        .Field("freezeRotation", &TransformFreezer::freezeRotation, "hold the world rotation at its value on creation");
}

void TransformFreezer::OnCreated() {
    // Both values are captured whatever the flags say, so a flag switched on later still returns
    // the object to its creation pose.
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void TransformFreezer::OnFrame() {
    Engine::Transform& t = transform();
    // Starting from the current position keeps the free axes: with only freezeX set and a creation
    // x of 2, an object moved to (5, 7, 1) is put at (2, 7, 1).
    Engine::Vec3 p = t.position();
    if (freezeX) p.x = initialPosition.x;
    if (freezeY) p.y = initialPosition.y;
    if (freezeZ) p.z = initialPosition.z;
    t.SetPosition(p);
    if (freezeRotation) t.SetRotation(initialRotation);
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::TransformFreezer, Engine::Component)
