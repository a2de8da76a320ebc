#include "Tarn/UI/ReloadCurrentLevelOnClick.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Log/Log.h"
#include "Tarn/Core/LazySugar.h"
#include "Tarn/Core/SceneLoader.h"

namespace Tarn::UI {

namespace {

// The match controller belongs to the game, which this layer cannot name: it is known by its
// registered type name and paid through its registered method.
bool GiveMoneyLose() {
    for (Engine::Component* c : Engine::Scene::FindAll<Engine::Component>()) {
        for (const Engine::TypeInfo* t = &c->Type(); t; t = t->base()) {
            if (t->name() != "GameController") continue;
            if (const Engine::MethodInfo* pay = t->FindMethod("GiveMoneyLose")) {
                pay->invoke(c, {});
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void ReloadCurrentLevelOnClick::LoadScene() {
    Tarn::Core::SceneLoader* loader = Tarn::Utilities::LazySugar::FindLazy<Tarn::Core::SceneLoader>();
    // Leaving anyway: a retry that does nothing would strand the player on the lose window.
    if (!GiveMoneyLose())
        Engine::Log::Error("ReloadCurrentLevelOnClick on " + sceneObject().name() +
                           " found no GameController to pay the lose money; reloading without it");
    if (loader) loader->ReloadCurrentScene();
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::ReloadCurrentLevelOnClick, Tarn::FinishScreenSceneLoader)
