/*
 * Turns a carried load into a pile by copying a template and overwriting the amount the copy
 * starts with. The result tells the caller whether the load now lies in the scene.
 */
#include "AI/Gatherers/WoodDropper.h"

#include "AI/Gatherers/GatherableResource.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"

void WoodDropper::Reflect(Engine::TypeBuilder<WoodDropper>& t) { t.Field("_templateObject", &WoodDropper::_templateObject, "template of the pile dropped where a gatherer leaves its load"); }

// The amount is not checked: zero or less still creates a pile and reaches SetAvailable unchanged.
bool WoodDropper::Drop(int gathered, Engine::Vec3 position) {
    const GatherableResource* original = _templateObject.Get();
    if (!original) {
        Engine::Log::Error("WoodDropper on " + sceneObject().name() + " has no pile template to drop " +
                           std::to_string(gathered) + " at");
        return false;
    }
    // The copy's enable step has filled it to its total; the drop holds what was carried.
    GatherableResource* pile = Engine::Instantiate(*original, position, Engine::Quat::Identity());
    pile->SetAvailable(gathered);
    return true;
}

ENGINE_REGISTER(WoodDropper, Engine::Component)
