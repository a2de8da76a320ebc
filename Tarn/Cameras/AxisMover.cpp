#include "Tarn/Cameras/AxisMover.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Tarn {

void AxisMover::Reflect(Engine::TypeBuilder<AxisMover>& t) {
    t.Field("_speed", &AxisMover::_speed).Field("_axis", &AxisMover::_axis).Field("canMove", &AxisMover::canMove);
}

void AxisMover::OnFrame() {
    if (canMove) transform().Move(_axis * (_speed * Engine::Time::Delta()), Engine::Space::World);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::AxisMover, Engine::Component)
