/*
 * Moves its object towards the player by a step that is multiplied every frame. The first frame
 * caches the player's transform, a trigger contact or a direct call sets the step factor, and each
 * later frame grows the factor and applies it along the current direction.
 */
#include "Tarn/Gameplay/MagnetizeToPlayer.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn::Gameplay {

void MagnetizeToPlayer::Reflect(Engine::TypeBuilder<MagnetizeToPlayer>& t) {
    t.Field("magnetStartForce", &MagnetizeToPlayer::magnetStartForce, "metres per frame towards the player when the pull starts (the first frame already grows it once); 0 never moves")
        .Field("magnetForceIncrease", &MagnetizeToPlayer::magnetForceIncrease, "factor the step grows by every frame (1 keeps it constant)")
        .Method("StartMagnetize", &MagnetizeToPlayer::StartMagnetize);
}

void MagnetizeToPlayer::OnFirstFrame() {
    if (Tarn::Player* player = Tarn::Utilities::CommonGameplayFacade::_player()) {
        _player = &player->transform();
        return;
    }
    Engine::Log::Error("MagnetizeToPlayer on " + sceneObject().name() + " found no Player in the scene; it will not move");
}

// Calling this again during a pull drops the grown factor back to its starting value.
void MagnetizeToPlayer::StartMagnetize() { _magnetForceFactor = magnetStartForce; }

void MagnetizeToPlayer::OnTriggerBegin(Engine::Collider& other) {
    if (Tarn::Utilities::GameplaySugar::Is<Tarn::Player>(&other.sceneObject())) StartMagnetize();
}

void MagnetizeToPlayer::OnFrame() {
    const Engine::Transform* player = _player.Get();
    // A factor of 0 doubles as the "not started" state.
    if (!player || _magnetForceFactor == 0) return;

    constexpr float kMax = std::numeric_limits<float>::max();
    const float factor = _magnetForceFactor * magnetForceIncrease;
    // An infinite factor times the zero direction used below would give NaN and spoil the
    // position.
    _magnetForceFactor = std::isinf(factor) ? std::copysign(kMax, factor) : factor;

    Engine::Transform& self = transform();
    const Engine::Vec3 position = self.position();
    const Engine::Vec3 toPlayer = player->position() - position;
    const float distance = toPlayer.Length();
    // Practically on the player there is no usable direction, and dividing by a zero distance is
    // avoided.
    const Engine::Vec3 direction = distance < 0.00001f ? Engine::Vec3::Zero() : toPlayer / distance;
    // Squares are compared next: a step of 0.101 with 0.05 left gives 0.0102 > 0.0025, so the step
    // becomes the remaining 0.05.
    _magnetForce = direction * _magnetForceFactor;
    // Never past the player: the last step ends on it.
    if (_magnetForce.SqrLength() > distance * distance) _magnetForce = toPlayer;
    if (_magnetForce != Engine::Vec3::Zero()) self.SetPosition(position + _magnetForce);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::MagnetizeToPlayer, Engine::Component)
