/*
 * Looks up the level's services in the scene on creation and keeps them for components that reach
 * them through this hub. Each type goes through the same lookup, which logs an error and leaves
 * the pointer empty when nothing is found. centerUnits is not looked up and keeps the value it was
 * given.
 */
#include "Game/Match/Linker.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Log/Log.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Match/GameController.h"
#include "Game/Board/MergerHub.h"
#include "Game/Hud/Tutorial.h"
#include "Game/Hud/UIManager.h"
#include "Game/Cameras/ZoomCamera.h"

namespace HaldenScripts {

namespace {

template <class T>
Engine::Ptr<T> FindService() {
    T* found = Engine::Scene::FindFirst<T>();
    if (!found) Engine::Log::Error("Linker: no " + Engine::TypeInfo::Of<T>().fullName() + " in the scene");
    return Engine::Ptr<T>(found);
}

}  // namespace

void Linker::Reflect(Engine::TypeBuilder<Linker>& t) {
    t.Field("gameController", &Linker::gameController, "the level's match controller (found on creation)")
        .Field("boatSpawner", &Linker::boatSpawner, "the boat launcher (found on creation)")
        .Field("uiManager", &Linker::uiManager, "the in-level HUD (found on creation)")
        .Field("mergeHub", &Linker::mergeHub, "the merge board (found on creation)")
        .Field("tutorial", &Linker::tutorial, "the tutorial hints (found on creation)")
        .Field("zoomCamera", &Linker::zoomCamera, "the island camera's zoom (found on creation)")
        .Field("centerUnits", &Linker::centerUnits, "object moved to the centre of the landed player units");
}

// The pointers are empty until this runs, so a component created earlier has to manage without
// them, as BotRoot::Controller does with its own search. A service added to the scene later is not
// picked up.
void Linker::OnCreated() {
    gameController = FindService<GameController>();
    boatSpawner = FindService<BoatSpawner>();
    uiManager = FindService<UIManager>();
    mergeHub = FindService<MergerHub>();
    tutorial = FindService<Tutorial>();
    zoomCamera = FindService<ZoomCamera>();
}

}  // namespace HaldenScripts

ENGINE_REGISTER(HaldenScripts::Linker, Engine::Component)
