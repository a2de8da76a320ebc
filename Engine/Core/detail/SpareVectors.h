#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

// Emptied vectors of the objects that died, kept with their buffers for the objects made next:
// a scene object's component list and a transform's child list come from here, so making and
// destroying short-lived objects (projectiles, effects) stops calling the system allocator once
// the first of them have come and gone. Main thread only, like the object pools.
template <class T>
class SpareVectors {
public:
    // Gives `v` a spare buffer when it has none.
    static void Take(std::vector<T>& v) {
        std::vector<std::vector<T>>& spares = Spares();
        if (v.capacity() != 0 || spares.empty()) return;
        v = std::move(spares.back());
        spares.pop_back();
    }
    // Keeps the buffer of `v` (emptied first) for a later Take; beyond a bound it is freed.
    static void Give(std::vector<T>& v) {
        if (v.capacity() == 0) return;
        v.clear();
        std::vector<std::vector<T>>& spares = Spares();
        if (spares.size() < kMostKept) spares.push_back(std::move(v));
    }

private:
    static constexpr size_t kMostKept = 16384;
    static std::vector<std::vector<T>>& Spares() {
        // Never destroyed: objects may die during static destruction.
        static auto* spares = new std::vector<std::vector<T>>();
        return *spares;
    }
};

}  // namespace Engine
