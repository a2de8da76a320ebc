#pragma once
#include <cstddef>
#include <cstdint>
#include <ranges>

namespace Tarn {

class LanternSugar {
public:
    // Past the last element; a negative index is not "out".
    template <std::ranges::sized_range R>
    static bool IsIndexOut(int32_t index, const R& collection) {
        return index >= 0 && size_t(index) >= std::ranges::size(collection);
    }
    // The moment has come, in game seconds since start.
    static bool IsTimePassed(float checkTime);
};

}  // namespace Tarn
