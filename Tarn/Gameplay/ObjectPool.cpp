/*
 * Recycles a fixed set of scene objects through a queue instead of creating one per request. Init
 * fills the queue with inactive copies, and Spawn takes the front one, wakes it and queues it
 * again. Nothing is handed back by callers, so a copy may be reused while they still hold it.
 */
#include "Tarn/Gameplay/ObjectPool.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/RigidBody.h"

namespace Tarn::Gameplay {

void ObjectPool::Reflect(Engine::TypeBuilder<ObjectPool>& t) {
    t.Field("_templateObject", &ObjectPool::_templateObject, "template the pool copies; set by Init, which must run before the first spawn").Field("_size", &ObjectPool::_size, "number of copies in the ring; set by Init");
}

void ObjectPool::Init(Engine::SceneObject* templateObject, int size) {
    _templateObject = templateObject;
    _size = size;
    if (_reservedObjects) {
        _reservedObjects->ForEach([](const Engine::Ptr<Engine::SceneObject>& copy) {
            if (Engine::SceneObject* o = copy.Get()) Engine::Destroy(o);
        });
        _reservedObjects->Clear();
    }
    _reservedObjects.emplace();
    // The ring exists but stays empty here, and Spawn refuses because the template is null.
    if (!templateObject) return;
    const Engine::Transform& original = templateObject->transform();
    for (int i = 0; i < size; ++i) {
        Engine::SceneObject& copy =
            Engine::Instantiate(*templateObject, original.position(), original.rotation(), &transform());
        copy.SetActive(false);
        _reservedObjects->Push(&copy);
    }
}

Engine::SceneObject& ObjectPool::Spawn() {
    if (!_templateObject || !_reservedObjects) throw Engine::InvalidOperationError("Object pool isn't initialized!");
    // A copy destroyed by other code leaves the ring for good.
    auto gone = [](const Engine::Ptr<Engine::SceneObject>& copy) {
        Engine::SceneObject* o = copy.Get();
        // An object waiting to be destroyed can still be reached, so it is tested for separately.
        return !o || o->IsDestroyPending();
    };
    while (!_reservedObjects->empty() && gone(_reservedObjects->Front())) _reservedObjects->Pop();
    if (_reservedObjects->empty()) throw Engine::EmptyError("The object pool on " + sceneObject().name() + " has no copies");

    // The loop above stopped at a live copy. With A, B, C queued, this takes A and leaves B, C, A,
    // so the fourth spawn returns A again.
    Engine::Ptr<Engine::SceneObject> copy = _reservedObjects->Pop();
    Engine::SceneObject& object = *copy;
    object.SetActive(true);
    // Clears the motion left from the last use; the position is not reset and is the caller's to
    // set.
    if (auto* body = object.Get<Engine::RigidBody>()) {
        body->SetVelocity(Engine::Vec3{});
        body->SetAngularVelocity(Engine::Vec3{});
    }
    _reservedObjects->Push(copy);
    return object;
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::ObjectPool, Engine::Component)
