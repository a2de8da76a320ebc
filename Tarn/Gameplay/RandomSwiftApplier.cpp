/*
 * Scatters an object once around the world position it starts at, using a masked random offset.
 */
#include "Tarn/Gameplay/RandomSwiftApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

using Tarn::Utilities::TarnMath;

void RandomSwiftApplier::Reflect(Engine::TypeBuilder<RandomSwiftApplier>& t) {
    t.Field("_amplitude", &RandomSwiftApplier::_amplitude, "largest shift per axis in metres; each axis is drawn from -amplitude..amplitude").Field("_axes", &RandomSwiftApplier::_axes, "per-axis factor of the shift (0 leaves an axis out)");
}

void RandomSwiftApplier::OnFirstFrame() {
    Engine::Transform& self = transform();
    // With _amplitude 2 and _axes (1, 0, 1), an object at (10, 0, 5) and a draw of (1.5, -1, -0.5)
    // end at (11.5, 0, 4.5).
    self.SetPosition(self.position() + TarnMath::Multiply(TarnMath::RandomPointInsideBox(_amplitude, true), _axes));
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::RandomSwiftApplier, Engine::Component)
