/*
 * Gives an object a random start in motion: on the first frame it draws one vector for the push
 * and another for the spin, masks each by its axes and applies both to the rigid body as impulses.
 */
#include "Tarn/Gameplay/RandomForcesApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

using Tarn::Utilities::TarnMath;

void RandomForcesApplier::Reflect(Engine::TypeBuilder<RandomForcesApplier>& t) {
    t.Field("_forceRange", &RandomForcesApplier::_forceRange, "largest impulse per axis; each axis is drawn from -range..range")
        .Field("_forceAxes", &RandomForcesApplier::_forceAxes, "per-axis factor of the impulse (0 leaves an axis out)")
        .Field("_torqueRange", &RandomForcesApplier::_torqueRange, "largest torque impulse per axis; each axis is drawn from -range..range")
        .Field("__torqueAxes", &RandomForcesApplier::_torqueAxes, "per-axis factor of the torque impulse (0 leaves an axis out)");
}

void RandomForcesApplier::OnFirstFrame() {
    Engine::RigidBody* body = Get<Engine::RigidBody>();
    // Without a body the component logs once and does nothing more, as only the first frame acts.
    if (!body) {
        Engine::Log::Error("RandomForcesApplier on " + sceneObject().name() + " found no RigidBody");
        return;
    }
    // With _forceRange 5 and _forceAxes (1, 0, 1), a draw of (3, -2, -4) becomes an impulse of (3,
    // 0, -4). A factor of 2 would double that axis's range.
    body->AddForce(TarnMath::Multiply(TarnMath::RandomPointInsideBox(_forceRange, true), _forceAxes),
                   Engine::ForceKind::Impulse);
    body->AddTorque(TarnMath::Multiply(TarnMath::RandomPointInsideBox(_torqueRange, true), _torqueAxes),
                    Engine::ForceKind::Impulse);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::RandomForcesApplier, Engine::Component)
