/*
 * Varies an object's orientation once, by adding a masked random turn to the rotation it already
 * has.
 */
#include "Tarn/Gameplay/RandomRotationApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

using Tarn::Utilities::TarnMath;

void RandomRotationApplier::Reflect(Engine::TypeBuilder<RandomRotationApplier>& t) {
    t.Field("_amplitude", &RandomRotationApplier::_amplitude, "largest turn per axis in degrees; each axis is drawn from -amplitude..amplitude").Field("_axes", &RandomRotationApplier::_axes, "per-axis factor of the turn (0 leaves an axis out)");
}

void RandomRotationApplier::OnFirstFrame() {
    // With _amplitude 30 and _axes (0, 1, 0), a draw of (12, -20, 5) leaves (0, -20, 0), a turn
    // about the object's own y axis alone.
    transform().Turn(TarnMath::Multiply(TarnMath::RandomPointInsideBox(_amplitude, true), _axes), Engine::Space::Self);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::RandomRotationApplier, Engine::Component)
