/*
 * Remembers which boat container is current, starting with the first one listed.
 */
#include "Game/BoatSpawner.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Game/BoatUiContainer.h"
#include "Game/Linker.h"

void BoatSpawner::Reflect(Engine::TypeBuilder<BoatSpawner>& t) {
    t.Field("opensLevelBoat", &BoatSpawner::opensLevelBoat)
        .Field("boat", &BoatSpawner::boat)
        .Field("boatUi", &BoatSpawner::boatUi)
        .Field("boatUiContainers", &BoatSpawner::boatUiContainers);
}

void BoatSpawner::OnCreated() {
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    if (!boatUiContainers.empty()) _currentContainer = boatUiContainers.front();
}

// Choosing the current container again does nothing, so it gets no ChangeMainContainer call. On a
// real change the old container is told before the pointer moves; passing null leaves none
// current.
void BoatSpawner::ChangeCurrentContainer(BoatUiContainer* container) {
    if (_currentContainer.Get() == container) return;
    if (BoatUiContainer* old = _currentContainer.Get()) old->ChangeMainContainer();
    _currentContainer = container;
}

BoatUiContainer* BoatSpawner::currentContainer() const { return _currentContainer.Get(); }

ENGINE_REGISTER(BoatSpawner, Engine::Component)
