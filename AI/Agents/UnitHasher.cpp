/*
 * Keeps a list of usable enemies by searching the scenes anew at each lifecycle step instead of
 * tracking arrivals and departures.
 */
#include "AI/Agents/UnitHasher.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Gameplay/Enemy.h"

namespace Tarn {

void UnitHasher::Reflect(Engine::TypeBuilder<UnitHasher>&) {}

void UnitHasher::Cache() {
    // Starting from an empty list prevents duplicates and drops enemies that were disabled or
    // marked for destruction since the last pass.
    _enemies.clear();
    for (Enemy* enemy : Engine::Scene::FindAll<Enemy>())
        if (enemy->enabled() && !enemy->sceneObject().IsDestroyPending()) _enemies.emplace_back(enemy);
}

void UnitHasher::OnCreated() { Cache(); }

void UnitHasher::OnEnabled() {
    GameStateMachineUser::OnEnabled();
    Cache();
}

void UnitHasher::OnFirstFrame() { Cache(); }

void UnitHasher::OnFrame() { Cache(); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::UnitHasher, Tarn::Core::GameStateMachineUser)
