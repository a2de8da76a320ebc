/*
 * Registers the pool description asset and lists its five settings for reflection; the type holds
 * data only, with no behaviour of its own.
 */
#include "Tarn/Gameplay/PoolType.h"

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/PoolMember.h"

namespace Tarn {

void PoolType::Reflect(Engine::TypeBuilder<PoolType>& t) {
    t.Field("poolName", &PoolType::poolName)
        .Field("templateObject", &PoolType::templateObject)
        .Field("size", &PoolType::size)
        .Field("sizeUp", &PoolType::sizeUp)
        .Field("lifetime", &PoolType::lifetime);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolType, Engine::Asset)
