/*
 * Publishes the building's destroyed flag, its links to the linker and health, its fire and coin
 * effects and two of its methods to reflection, and registers the type as a component.
 */
#include "Game/Building.h"

#include "Engine/Core/Register.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Game/Linker.h"
#include "Tarn/Gameplay/Health.h"

void Building::Reflect(Engine::TypeBuilder<Building>& t) {
    t.Field("destroyed", &Building::destroyed)
        .Field("_linker", &Building::_linker)
        .Field("_health", &Building::_health)
        .Field("smallFire", &Building::smallFire)
        .Field("bigFire", &Building::bigFire)
        .Field("coinsEffect", &Building::coinsEffect)
        .Method("AddToListBuilding", &Building::AddToListBuilding)
        .Method("UpdateCountBuild", &Building::UpdateCountBuild);
}

// The building's part of the fight comes with the next change.
void Building::OnCreated() {}
void Building::OnDestroyed() {}
void Building::Damaged(float) {}
void Building::AddToListBuilding() {}
void Building::UpdateCountBuild() {}

ENGINE_REGISTER(Building, Engine::Component)
