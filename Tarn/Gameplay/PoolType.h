#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

    // The most copies one fill makes (`size` at the start, `sizeUp` at each growth): every copy
    // is a whole object tree, so content asking for millions would exhaust memory.
    static constexpr int32_t MaxCopiesPerFill = 10000;
    // What is wrong with `size` and `sizeUp`, one line each (a negative size, more copies than
    // the limit); empty when there is nothing. Loading such a type from content fails with a
    // ContentError naming its file (the content checker reports that), and a pool refuses to
    // fill from a type made in code with such sizes.
    std::vector<std::string> SizeProblems() const;

    void OnLoaded() override;
};

}  // namespace Tarn
