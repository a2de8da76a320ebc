/*
 * Turns trigger events into one remembered beast that other code can poll, and lets go of it after
 * a delay.
 */
#include "AI/Beasts/EnemyDetector.h"

#include "AI/Beasts/Beast.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Engine/Physics/Collider.h"

void EnemyDetector::Reflect(Engine::TypeBuilder<EnemyDetector>& t) { t.Field("_detectedBeast", &EnemyDetector::_detectedBeast, "the beast last sensed by the trigger volume, or none"); }

bool EnemyDetector::EnemyInRange() const { return bool(_detectedBeast); }

Engine::Vec3 EnemyDetector::GetNearestBeastPosition() const {
    const Beast* beast = _detectedBeast.Get();
    // The origin is also a possible position, so only EnemyInRange tells whether a beast is held.
    return beast ? beast->transform().position() : Engine::Vec3{};
}

void EnemyDetector::OnTriggerBegin(Engine::Collider& other) {
    if (Beast* beast = other.sceneObject().Get<Beast>()) _detectedBeast = beast;
}

void EnemyDetector::OnTriggerEnd(Engine::Collider& other) {
    // A beast leaving at 10 s is held until 13 s, which keeps a gatherer fleeing for a while after
    // the contact ends.
    if (other.sceneObject().Get<Beast>()) StartRoutine(ForgetLater());
}

Engine::Routine EnemyDetector::ForgetLater() {
    co_await Engine::Wait(ForgetDelay);
    _detectedBeast = nullptr;
}

ENGINE_REGISTER(EnemyDetector, Engine::Component)
