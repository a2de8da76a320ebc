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
    t.Field("gameController", &Linker::gameController)
        .Field("boatSpawner", &Linker::boatSpawner)
        .Field("uiManager", &Linker::uiManager)
        .Field("mergeHub", &Linker::mergeHub)
        .Field("tutorial", &Linker::tutorial)
        .Field("zoomCamera", &Linker::zoomCamera)
        .Field("centerUnits", &Linker::centerUnits);
}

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
