#pragma once
#include <unordered_map>
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

class Pool;
class PoolType;

// The scene's object pools, one per pool type, made on creation for the listed types and on
// demand for any other type asked for. Pools placed under the hub by hand join under their
// authored types.
class PoolHub : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<PoolHub>& t);

    void OnCreated() override;

    // Hands out a copy of the type at a world position, creating the type's pool first when the
    // hub has none. A null type is refused with NullArgumentError.
    Engine::SceneObject& Spawn(PoolType* t, Engine::Vec3 position);
    // Does nothing when the type has its pool already. A pool that cannot be filled is taken
    // away again, so a failed creation leaves nothing behind.
    void CreatePool(PoolType* poolType);

    bool _createPoolAsDedicatedObjects = false;
    std::vector<Engine::Ptr<PoolType>> _poolTypes;

private:
    // A live pool of the type, or null; a pool destroyed by other code is forgotten.
    Pool* PoolOf(PoolType* type);
    void Register(Pool& pool);

    std::vector<Engine::Ptr<Pool>> _manualSetupPools;
    std::unordered_map<Engine::Ptr<PoolType>, Engine::Ptr<Pool>> _pools;
};

}  // namespace Tarn
