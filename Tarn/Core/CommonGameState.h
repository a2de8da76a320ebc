#pragma once
#include <cstdint>

namespace Tarn::Core {

// What a state machine pushes on its first frame.
enum class CommonGameState : int32_t {
    None = 0,
    Running = 1,
};

}  // namespace Tarn::Core
