/*
 * Switches scene objects on and off, at once or through tweening delays, and runs the delayed
 * calls, animation playback and layer changes beside them. The scene object overloads of On and
 * Off, the reactivations and SwitchActivity pass through Check, where a destroyed object counts as
 * absent; the transform overloads and DeattachOn just skip an absent one. A delayed switch repeats
 * that test when it fires.
 */
#include "Tarn/Utilities/GameplaySugar.h"

#include <bit>

#include "Engine/Log/Log.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn::Utilities {

namespace {
constexpr const char* kObjectArgument = "sceneObject";
}

void GameplaySugar::ThrowSingleNotFound(const std::string& typeName, const Engine::SceneObject& o) {
    throw Engine::Error("Single NOT found " + typeName + " for " + o.name() + "!");
}

void GameplaySugar::LogNotFound(const std::string& typeName, const Engine::SceneObject* sceneObject) {
    if (Engine::IsAlive(sceneObject))
        Engine::Log::Error(typeName + " not found for " + sceneObject->name() + "!");
    else
        Engine::Log::Error(typeName + " not found!");
}

bool GameplaySugar::Check(const Engine::SceneObject* sceneObject, bool canBeNull) {
    if (Engine::IsAlive(sceneObject)) return true;
    if (canBeNull) return false;
    throw Engine::NullArgumentError(kObjectArgument);
}

void GameplaySugar::On(Engine::SceneObject* sceneObject, bool canBeNull) {
    if (Check(sceneObject, canBeNull)) sceneObject->SetActive(true);
}

void GameplaySugar::Off(Engine::SceneObject* sceneObject, bool canBeNull) {
    if (Check(sceneObject, canBeNull)) sceneObject->SetActive(false);
}

Engine::Tweening::Tween GameplaySugar::SetActiveLater(Engine::SceneObject* sceneObject, float after, bool active,
                                                      bool canBeNull) {
    if (!Check(sceneObject, canBeNull)) return {};
    // The delayed call holds a handle, not the raw pointer, so an object destroyed during the
    // delay reads as null. Check then runs a second time: with canBeNull the call does nothing,
    // without it NullArgumentError is raised out of the delayed call, not to the caller here.
    Engine::Ptr<Engine::SceneObject> handle(sceneObject);
    return Engine::Tweening::DelayedCall(
        after,
        [handle, active, canBeNull] {
            if (Check(handle.Get(), canBeNull)) handle->SetActive(active);
        },
        true);
}

void GameplaySugar::On(Engine::Transform* transform) {
    if (Engine::IsAlive(transform)) transform->sceneObject().SetActive(true);
}

void GameplaySugar::Off(Engine::Transform* transform) {
    if (Engine::IsAlive(transform)) transform->sceneObject().SetActive(false);
}

void GameplaySugar::Reactivate(Engine::SceneObject* sceneObject, bool canBeNull) {
    if (!Check(sceneObject, canBeNull)) return;
    // Off has to come first: for an object that is already on, SetActive(true) alone would change
    // nothing.
    sceneObject->SetActive(false);
    sceneObject->SetActive(true);
}

Engine::Tweening::Tween GameplaySugar::ReactivateLater(Engine::SceneObject* sceneObject, float delay, bool canBeNull) {
    if (!Check(sceneObject, canBeNull)) return {};
    // Takes effect before the tween exists, so killing the returned tween early leaves the object
    // off.
    sceneObject->SetActive(false);
    return SetActiveLater(sceneObject, delay, true, canBeNull);
}

void GameplaySugar::SwitchActivity(Engine::SceneObject* sceneObject, bool canBeNull) {
    if (Check(sceneObject, canBeNull)) sceneObject->SetActive(!sceneObject->IsActiveSelf());
}

void GameplaySugar::DeattachOn(Engine::SceneObject* sceneObject) {
    if (!Engine::IsAlive(sceneObject)) return;
    // Leaving the parent first means the object is already at the scene root when it is switched
    // on.
    sceneObject->transform().SetParent(nullptr, true);
    sceneObject->SetActive(true);
}

void GameplaySugar::DeattachOn(Engine::Transform* transform) {
    if (Engine::IsAlive(transform)) DeattachOn(&transform->sceneObject());
}

Engine::Tweening::Tween GameplaySugar::AfterCall(float delay, std::function<void()> action) {
    return Engine::Tweening::DelayedCall(
        delay,
        [action = std::move(action)] {
            // An empty function still gets a tween; it just does nothing when the delay ends.
            if (action) action();
        },
        true);
}

Engine::Tweening::Tween GameplaySugar::SineEase(Engine::Tweening::Tween tween) {
    return tween.SetEase(Engine::Tweening::Ease::InOutSine);
}

void GameplaySugar::PlayAll(const std::vector<Engine::Ptr<Tarn::Animations::TarnAnimation>>& animations) {
    // Playing may change the caller's list (an animation that destroys its holder): walk a copy.
    const std::vector<Engine::Ptr<Tarn::Animations::TarnAnimation>> copy = animations;
    for (const auto& a : copy)
        if (Tarn::Animations::TarnAnimation* animation = a.Get()) animation->Play();
}

// Walks the caller's array directly, without a copy, so its storage must stay in place while the
// animations start.
void GameplaySugar::PlayAll(std::span<Tarn::Animations::TarnAnimation* const> animations) {
    for (Tarn::Animations::TarnAnimation* animation : animations)
        if (Engine::IsAlive(animation)) animation->Play();
}

int GameplaySugar::ToLayer(Engine::LayerMask mask) {
    // Bits 0b0110 have 29 leading zeros, so the result is 31 - 29 = 2.
    return mask.bits == 0 ? -1 : 31 - std::countl_zero(mask.bits);
}

void GameplaySugar::SetLayerRecursively(Engine::SceneObject* sceneObject, int layer) {
    if (!Engine::IsAlive(sceneObject)) return;
    sceneObject->SetLayer(layer);
    for (Engine::Transform* child : sceneObject->transform().children())
        SetLayerRecursively(&child->sceneObject(), layer);
}

}  // namespace Tarn::Utilities
