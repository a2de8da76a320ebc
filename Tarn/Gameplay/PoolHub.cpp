/*
 * Maps each pool type to one live pool and routes spawn requests to it. On creation the hub notes
 * the pools placed by hand, makes pools for the listed types, then fills and registers the noted
 * ones. Spawn looks the type up through PoolOf and falls back to CreatePool. Both paths end in
 * Register, which refuses a second live pool for a type.
 */
#include "Tarn/Gameplay/PoolHub.h"

#include <algorithm>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Tarn/Gameplay/Pool.h"
#include "Tarn/Gameplay/PoolType.h"

namespace Tarn {

void PoolHub::Reflect(Engine::TypeBuilder<PoolHub>& t) {
    t.Field("_createPoolAsDedicatedObjects", &PoolHub::_createPoolAsDedicatedObjects, "each pool keeps its copies under an object of its own")
        .Field("_poolTypes", &PoolHub::_poolTypes, "the pools the hub makes");
}

void PoolHub::OnCreated() {
    // Collected first: pools the hub makes on its own object below are not manual ones.
    _manualSetupPools.clear();
    for (Pool* pool : ChildrenGets<Pool>()) _manualSetupPools.emplace_back(pool);

    // By index: a pool's copies may ask the hub for other types while it fills.
    for (size_t i = 0; i < _poolTypes.size(); ++i) {
        // Empty entries are skipped, and a type listed twice is harmless since CreatePool returns
        // early for the second.
        if (PoolType* type = _poolTypes[i].Get()) CreatePool(type);
    }

    for (const Engine::Ptr<Pool>& manual : _manualSetupPools) {
        Pool* pool = manual.Get();
        // Filling the listed pools may have run code that destroyed this one.
        if (!pool) continue;
        // Init without an argument keeps the authored type. If that type was also listed, Register
        // throws, as its pool exists by now.
        pool->Init();
        Register(*pool);
    }
}

Pool* PoolHub::PoolOf(PoolType* type) {
    auto it = _pools.find(Engine::Ptr<PoolType>(type));
    if (it == _pools.end()) return nullptr;
    if (Pool* pool = it->second.Get()) return pool;
    // The dead entry has to go, because emplace in Register does not overwrite an existing key.
    _pools.erase(it);
    return nullptr;
}

void PoolHub::Register(Pool& pool) {
    PoolType* type = pool.Type();
    if (!type) throw Engine::InvalidOperationError("The pool on " + pool.sceneObject().name() + " has no pool type");
    if (PoolOf(type))
        throw Engine::InvalidOperationError("Two pools are registered for the pool type " + type->name() + " (\"" +
                                            type->poolName + "\")");
    _pools.emplace(type, &pool);
}

void PoolHub::CreatePool(PoolType* poolType) {
    if (!poolType) throw Engine::NullArgumentError("CreatePool needs a pool type");
    if (PoolOf(poolType)) return;

    Engine::SceneObject* dedicated = nullptr;
    Engine::SceneObject* host = &sceneObject();
    if (_createPoolAsDedicatedObjects) {
        dedicated = &sceneObject().scene().Create(poolType->poolName);
        dedicated->transform().SetPosition(Engine::Vec3{});
        dedicated->transform().SetParent(&transform(), true);
        host = dedicated;
    }
    Pool* pool = host->Add<Pool>();
    try {
        pool->Init(poolType);
    } catch (...) {
        // Without a dedicated object the host is the hub's own object, so only the pool component
        // may be destroyed.
        if (dedicated) Engine::DestroyNow(dedicated);
        else Engine::DestroyNow(pool);
        throw;
    }
    // Registered only after a successful fill, so lookups never find a pool whose Init failed.
    Register(*pool);
}

Engine::SceneObject& PoolHub::Spawn(PoolType* t, Engine::Vec3 position) {
    if (!t) throw Engine::NullArgumentError("PoolHub.Spawn needs a pool type");
    Pool* pool = PoolOf(t);
    if (!pool) {
        // Listed once however often its creation fails.
        if (std::find(_poolTypes.begin(), _poolTypes.end(), Engine::Ptr<PoolType>(t)) == _poolTypes.end())
            _poolTypes.emplace_back(t);
        CreatePool(t);
        pool = PoolOf(t);
    }
    // Not null here: CreatePool either registered a pool for the type or threw.
    return pool->Spawn(position);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolHub, Tarn::Utilities::SmartScript)
