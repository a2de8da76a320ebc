#include "Tarn/Gameplay/RandomRotationApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

using Tarn::Utilities::TarnMath;

void RandomRotationApplier::Reflect(Engine::TypeBuilder<RandomRotationApplier>& t) {
    t.Field("_amplitude", &RandomRotationApplier::_amplitude).Field("_axes", &RandomRotationApplier::_axes);
}

void RandomRotationApplier::OnFirstFrame() {
    transform().Turn(TarnMath::Multiply(TarnMath::RandomPointInsideBox(_amplitude, true), _axes), Engine::Space::Self);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::RandomRotationApplier, Engine::Component)
