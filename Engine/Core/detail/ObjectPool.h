#pragma once
#include <cstddef>

namespace Engine {

// Size-class pools for the engine's small, numerous objects (scene objects, components): objects
// of one type made one after another sit next to each other, which keeps the frame walks over
// them cache friendly, and freed blocks are reused without touching the system allocator.
namespace ObjectPool {
void* Allocate(size_t size);
void Free(void* p, size_t size) noexcept;
}  // namespace ObjectPool

}  // namespace Engine
