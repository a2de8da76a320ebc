/*
 * Compares the game clock with a stored due time on each frame and makes at most one copy per
 * frame. The next due time counts from the current frame, not from the old due time, so a long
 * frame causes one spawn and no burst to catch up.
 */
#include "Tarn/Gameplay/TimeSpawner.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

void TimeSpawner::Reflect(Engine::TypeBuilder<TimeSpawner>& t) {
    t.Field("templateObject", &TimeSpawner::templateObject, "object copied at the spawner (required)")
        .Field("_delayBetweenSpawns", &TimeSpawner::_delayBetweenSpawns, "(shortest, longest) seconds of game time between spawns")
        .Field("_timeOfNextSpawn", &TimeSpawner::_timeOfNextSpawn, "game time after which the next spawn comes; 0: the first frame after the game clock starts");
}

void TimeSpawner::OnFrame() {
    const float now = Engine::Time::Now();
    if (!(now > _timeOfNextSpawn)) return;
    // Moved on before the template check, so a failed spawn also waits a delay before the next
    // try. At time 10 with delays (2, 3), the new due time lies between 12 and 13.
    _timeOfNextSpawn = now + Tarn::Utilities::TarnMath::RandomFloat(_delayBetweenSpawns);
    const Engine::Transform* original = templateObject.Get();
    if (!original)
        throw Engine::NullHandleError("TimeSpawner on " + sceneObject().name() + " has no template object");
    Engine::Instantiate(original->sceneObject(), transform().position(), transform().rotation(), nullptr);
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::TimeSpawner, Engine::Component)
