/*
 * Moves the object along a world axis at a speed independent of the frame rate.
 */
#include "Tarn/Cameras/AxisMover.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void AxisMover::Reflect(Engine::TypeBuilder<AxisMover>& t) {
    t.Field("_speed", &AxisMover::_speed, "metres per second along _axis (negative moves backwards)").Field("_axis", &AxisMover::_axis, "world direction of travel; its length scales the speed").Field("canMove", &AxisMover::canMove, "moving; off holds the object where it is");
}

void AxisMover::OnFrame() {
    // The axis is not normalised: with axis (0, 0, 2), speed 3 and a 0.02 s frame, the step is
    // 0.12 m along z.
    if (canMove) transform().Move(_axis * (_speed * Engine::Time::Delta()), Engine::Space::World);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::AxisMover, Engine::Component)
