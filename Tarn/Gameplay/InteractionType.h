#pragma once
#include <cstdint>

namespace Tarn {

// Which contacts an OnceObjectInteractorBase reacts to.
enum class InteractionType : int32_t { Trigger = 0, Collision = 1, Both = 2 };

}  // namespace Tarn
