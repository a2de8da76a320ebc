/*
 * Filters trigger contacts down to the player's and raises the authored event, using the entry
 * count as the memory for _once.
 */
#include "Tarn/Gameplay/DoActionOnPlayerEnter.h"

#include "Engine/Core/Register.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn {

void DoActionOnPlayerEnter::Reflect(Engine::TypeBuilder<DoActionOnPlayerEnter>& t) {
    t.Field("_action", &DoActionOnPlayerEnter::_action, "event raised when the player enters the trigger").Field("_once", &DoActionOnPlayerEnter::_once, "raise it on the first entry only; off: on every entry");
}

void DoActionOnPlayerEnter::OnTriggerBegin(Engine::Collider& other) {
    if (!Tarn::Utilities::GameplaySugar::Is<Tarn::Player>(&other.sceneObject())) return;
    if (_once && _playerEntersCount > 0) return;
    // Counted before the event is raised, so if the action causes another entry while it runs,
    // _once already sees a count of 1 and returns.
    ++_playerEntersCount;
    _action.Invoke();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::DoActionOnPlayerEnter, Engine::Component)
