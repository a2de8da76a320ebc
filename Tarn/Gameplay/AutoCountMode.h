#pragma once
#include <cstdint>

namespace Tarn {

// How a grid layout derives its count from the templates.
enum class AutoCountMode : int32_t {
    None = 0,
    X = 1,
    XZ = 2,
};

}  // namespace Tarn
