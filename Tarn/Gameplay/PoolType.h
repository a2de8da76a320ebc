#pragma once
#include <cstdint>
#include <string>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

class PoolMember;

// Describes one pool: what it copies, how many copies it starts with and adds, and how long a
// handed-out copy stays out. The asset itself is the pool's identity; two types with the same
// name are two pools.
class PoolType : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<PoolType>& t);

    std::string poolName;
    Engine::Ptr<PoolMember> templateObject;
    int32_t size = 0;
    int32_t sizeUp = 10;  // 0 or less: the pool never grows
    float lifetime = 0;   // seconds of real time; 0 or less: copies never come back
};

}  // namespace Tarn
