/*
 * Lends out copies of a template object from a first-in first-out queue and takes them back for
 * reuse. Init settles the folder and the type, then calls Fill, which instantiates the copies and
 * queues them inactive. Spawn takes the head, calling Fill again when the queue has run empty, and
 * starts a timer if the type has a lifetime; that timer calls Return, which puts the copy at the
 * tail. Other code may destroy a copy while it waits or is out, so Spawn and Return both test for
 * dead entries.
 */
#include "Tarn/Gameplay/Pool.h"

#include <string>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Gameplay/PoolMember.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/Utilities/GameplaySugar.h"

namespace Tarn {

void Pool::Reflect(Engine::TypeBuilder<Pool>& t) {
    t.Field("_poolType", &Pool::_poolType, "what this pool holds (set by the hub for pools it makes)").Field("_spawnFolder", &Pool::_spawnFolder, "parent of the copies (empty: the pool's own object)").Field("_info", &Pool::_info, "a note for authors; not read by the game");
}

int Pool::ActiveCount() const {
    int count = 0;
    _instances.ForEach([&count](const Engine::Ptr<PoolMember>& copy) {
        if (PoolMember* m = copy.Get(); m && m->sceneObject().IsActiveSelf()) ++count;
    });
    return count;
}

int Pool::AllCount() const {
    PoolType* type = Type();
    return type ? type->size : 0;
}

// The type has to be in place before Fill reads it. A type of size 0 makes no copies here, and the
// first Spawn then grows the pool if sizeUp allows it.
void Pool::Init(PoolType* t) {
    if (!_spawnFolder) _spawnFolder = &transform();
    if (t) _poolType = t;
    Fill(0);
}

// Every check comes before the first copy is made, so a refused fill leaves the queue as it was.
void Pool::Fill(int size) {
    PoolType* type = Type();
    if (!type) throw Engine::InvalidOperationError("The pool on " + sceneObject().name() + " has no pool type");
    PoolMember* original = type->templateObject.Get();
    if (!original) throw Engine::ArgumentError("The pool type \"" + type->poolName + "\" has no template object");
    if (const std::vector<std::string> problems = type->SizeProblems(); !problems.empty())
        throw Engine::ArgumentError("The pool type \"" + type->poolName + "\": " + problems.front());
    if (size == 0) size = type->size;
    Engine::Transform* folder = _spawnFolder ? _spawnFolder.Get() : &transform();
    const Engine::Vec3 at = transform().position();
    for (int i = 0; i < size; ++i) {
        PoolMember* copy = Engine::Instantiate(*original, at, Engine::Quat::Identity(), folder);
        copy->sceneObject().SetActive(false);
        copy->Init(type);
        _instances.Push(copy);
    }
}

// A pending destroy counts as gone although the pointer still resolves.
bool Pool::IsGone(const Engine::Ptr<PoolMember>& copy) {
    PoolMember* m = copy.Get();
    return !m || m->IsDestroyPending() || m->sceneObject().IsDestroyPending();
}

// Stops at the first live copy: from [gone, live, gone] it drops one entry, and the last is
// dropped only once it reaches the head.
void Pool::DropGoneAtHead() {
    while (!_instances.empty() && IsGone(_instances.Front())) _instances.Pop();
}

Engine::SceneObject& Pool::Spawn(Engine::Vec3 position) {
    DropGoneAtHead();
    PoolType* type = Type();
    if (!type) throw Engine::InvalidOperationError("The pool on " + sceneObject().name() + " has no pool type");
    if (_instances.empty()) {
        // Tested before the call because Fill reads 0 as the type's initial size, which would let
        // a pool with sizeUp 0 grow.
        if (type->sizeUp > 0) {
            Fill(type->sizeUp);
            DropGoneAtHead();
        }
        if (_instances.empty()) throw Engine::EmptyError("The pool \"" + type->poolName + "\" is empty and may not grow");
    }

    // Taken off the queue before activation, so a Spawn made from the copy's own enabling cannot
    // hand out the same copy.
    Engine::Ptr<PoolMember> copy = _instances.Pop();
    Engine::SceneObject& object = copy->sceneObject();
    object.transform().SetPosition(position);
    object.SetActive(true);
    // Its own enabling may have destroyed it; then there is nothing to call or bring back.
    if (PoolMember* member = copy.Get()) {
        member->OnSpawn();
        if (type->lifetime > 0) {
            // Tied to the pool: a return timer never outlives it.
            Utilities::GameplaySugar::AfterCall(type->lifetime,
                                                [pool = Engine::Ptr<Pool>(this), copy] {
                                                    if (Pool* p = pool.Get()) p->Return(copy);
                                                })
                .SetTarget(*this);
        }
    }
    return object;
}

void Pool::Return(const Engine::Ptr<PoolMember>& copy) {
    if (IsGone(copy)) return;
    copy->OnDispose();
    // Tested again because OnDispose is virtual and an override may destroy the copy.
    if (IsGone(copy)) return;
    copy->sceneObject().SetActive(false);
    _instances.Push(copy);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::Pool, Tarn::Utilities::SmartScript)
