/*
 * A building enters the controller's target list when the static first-boat event fires, then
 * takes damage through its Health until Died runs UpdateCountBuild. That handler reports the fall
 * to the controller and sets destroyed, which the units' target search and the fire effects both
 * check. Both subscriptions are made on creation and undone on destruction.
 */
#include "Game/Combat/Building.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Game/Match/GameController.h"
#include "Game/Match/Linker.h"
#include "Tarn/Gameplay/Health.h"

using HaldenScripts::GameController;

namespace {

// Absolute points, whatever the building's maximum.
constexpr float kSmallFirePoints = 80;
constexpr float kBigFirePoints = 40;

}  // namespace

void Building::Reflect(Engine::TypeBuilder<Building>& t) {
    t.Field("destroyed", &Building::destroyed, "the building has been destroyed")
        .Field("_linker", &Building::_linker, "the level hub (found on creation)")
        .Field("_health", &Building::_health, "the Health on the same object (found on creation)")
        .Field("smallFire", &Building::smallFire, "effect played at 80 points or less")
        .Field("bigFire", &Building::bigFire, "effect played at 40 points or less")
        .Field("coinsEffect", &Building::coinsEffect, "effect played where the building is destroyed")
        .Method("Damaged", &Building::Damaged)
        .Method("AddToListBuilding", &Building::AddToListBuilding)
        .Method("UpdateCountBuild", &Building::UpdateCountBuild);
}

void Building::OnCreated() {
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    _health = Get<Tarn::Gameplay::Health>();
    GameController::SpawnFirstBoatEvent.Add(this, &Building::AddToListBuilding);
    if (Tarn::Gameplay::Health* health = _health.Get()) health->Died.Add(this, &Building::UpdateCountBuild);
}

void Building::OnDestroyed() {
    // The event is static and outlives the building, so the subscription has to be removed with
    // it.
    GameController::SpawnFirstBoatEvent.Remove(this, &Building::AddToListBuilding);
    if (Tarn::Gameplay::Health* health = _health.Get()) health->Died.Remove(this, &Building::UpdateCountBuild);
}

GameController* Building::Controller() const {
    if (HaldenScripts::Linker* linker = _linker.Get())
        if (GameController* gc = linker->gameController.Get()) return gc;
    return Engine::Scene::FindFirst<GameController>();
}

void Building::AddToListBuilding() {
    if (GameController* gc = Controller()) gc->AddBuilding(this);
}

void Building::Damaged(float damage) {
    Tarn::Gameplay::Health* health = _health.Get();
    if (!health) return;
    health->ApplyDamage(damage);
    // Tested after the damage on purpose: if Died fires inside ApplyDamage, UpdateCountBuild has
    // already set the flag and a fallen building starts no fire.
    if (destroyed) return;
    const float points = health->CurrentPoints();
    // The two tests are independent. From 100 points, a blow of 30 leaves 70 and plays the small
    // fire; another of 35 leaves 35 and plays both. Each later blow calls Play again.
    if (points <= kSmallFirePoints)
        if (Engine::ParticleEffect* fire = smallFire.Get()) fire->Play();
    if (points <= kBigFirePoints)
        if (Engine::ParticleEffect* fire = bigFire.Get()) fire->Play();
}

void Building::UpdateCountBuild() {
    if (Engine::ParticleEffect* coins = coinsEffect.Get()) {
        // Left in the world: the building's object goes away with its death.
        coins->transform().SetParent(nullptr, true);
        coins->Play();
    }
    if (GameController* gc = Controller()) gc->UpdateCountBuilding();
    // Still false while UpdateCountBuilding runs above. From here on SearchTargets passes over
    // this building, and units that already have it as their target stop turning to it.
    destroyed = true;
}

ENGINE_REGISTER(Building, Engine::Component)
