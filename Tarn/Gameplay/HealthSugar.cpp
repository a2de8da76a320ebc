#include "Tarn/Gameplay/HealthSugar.h"

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn::Utilities {

void HealthSugar::Kill(Engine::SceneObject* target, Engine::SceneObject* /*killer*/, float delay,
                       bool /*checkHierarchy*/) {
    if (!Engine::IsAlive(target)) return;
    Engine::Destroy(target, delay);
}

void HealthSugar::KillSelf(Engine::SceneObject* target, float delay, bool checkHierarchy) {
    Kill(target, nullptr, delay, checkHierarchy);
}

}  // namespace Tarn::Utilities
