/*
 * Detaches the object from its parent and then moves it with the parent's position alone.
 */
#include "Tarn/Cameras/RotationIgnorer.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void RotationIgnorer::OnFirstFrame() {
    Engine::Transform& self = transform();
    // The local position and the parent must be read before SetParent, which clears the parent and
    // makes the local position a world one.
    _originalSwift = self.localPosition();
    _target = self.parent();
    self.SetParent(nullptr, true);
}

void RotationIgnorer::OnFrame() {
    if (const Engine::Transform* target = _target.Get()) transform().SetPosition(target->position() + _originalSwift);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::RotationIgnorer, Engine::Component)
