#include "Tarn/Gameplay/HealthSugar.h"

#include <algorithm>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn::Utilities {

namespace {

using Tarn::Gameplay::Health;

Health* FindHealth(Engine::SceneObject& target, bool checkHierarchy) {
    if (Health* own = target.Get<Health>()) return own;
    if (!checkHierarchy) return nullptr;
    if (Health* below = target.FindInChildren<Health>()) return below;
    return target.FindInParents<Health>();
}

// The maximum kills, unless the points were left above it by a maximum lowered without a
// refill. A non-positive maximum is passed on, so that ApplyDamage refuses it.
float LethalDamage(const Health& health) {
    const float max = health.MaxPoints();
    return max > 0 ? std::max(max, health.CurrentPoints()) : max;
}

}  // namespace

void HealthSugar::Kill(Engine::SceneObject* target, Engine::SceneObject* /*killer*/, float delay, bool checkHierarchy) {
    if (!Engine::IsAlive(target)) return;
    Health* health = FindHealth(*target, checkHierarchy);
    if (!health) {
        Engine::Destroy(target, delay);
        return;
    }
    Engine::Ptr<Health> victim(health);
    GameplaySugar::AfterCall(delay, [victim] {
        if (Health* h = victim.Get()) h->ApplyDamage(LethalDamage(*h));
    });
}

void HealthSugar::KillSelf(Engine::SceneObject* target, float delay, bool checkHierarchy) {
    Kill(target, nullptr, delay, checkHierarchy);
}

}  // namespace Tarn::Utilities
