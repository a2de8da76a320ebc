/*
 * Serves sizes up to 1024 bytes from per-class free lists, then from 64 KiB slabs, and larger ones
 * from operator new. Free puts a block at the head of its class list, where the next Allocate
 * looks first. Blocks carry no header, so Free needs the size given to Allocate.
 */
#include "Engine/Core/detail/ObjectPool.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace Engine::ObjectPool {
namespace {
constexpr size_t kGranule = 16;
constexpr size_t kMaxPooled = 1024;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;

// Overlays the freed block's own memory, so the list costs no extra storage.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    std::array<char*, kClasses> bump{};
    std::array<char*, kClasses> bumpEnd{};
    std::vector<void*> slabs;
    ~Pools() {
        for (void* s : slabs) std::free(s);
    }
};

Pools& P() {
    // Never destroyed: objects may be freed during static destruction after this would be gone.
    static Pools* pools = new Pools();
    return *pools;
}
}  // namespace

void* Allocate(size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxPooled) return ::operator new(size);
    // Rounds up to a class: 40 bytes give 55 / 16 - 1 = 2, a 48-byte block.
    size_t cls = (size + kGranule - 1) / kGranule - 1;
    size_t bytes = (cls + 1) * kGranule;
    Pools& p = P();
    if (FreeBlock* b = p.free[cls]) {
        p.free[cls] = b->next;
        return b;
    }
    if (p.bump[cls] + bytes > p.bumpEnd[cls] || !p.bump[cls]) {
        char* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!slab) throw std::bad_alloc();
        p.slabs.push_back(slab);
        p.bump[cls] = slab;
        p.bumpEnd[cls] = slab + kSlabBytes;
    }
    void* out = p.bump[cls];
    p.bump[cls] += bytes;
    return out;
}

void Free(void* ptr, size_t size) noexcept {
    if (!ptr) return;
    // Must mirror Allocate, or the block joins another class's list.
    if (size == 0) size = 1;
    if (size > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    size_t cls = (size + kGranule - 1) / kGranule - 1;
    auto* b = static_cast<FreeBlock*>(ptr);
    Pools& p = P();
    b->next = p.free[cls];
    p.free[cls] = b;
}

}  // namespace Engine::ObjectPool
