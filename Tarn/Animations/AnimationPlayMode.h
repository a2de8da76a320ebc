#pragma once
#include <cstdint>

namespace Tarn::Animations {

enum class AnimationPlayMode : int32_t {
    PlayOnEnable = 0,  // starts by itself each time the component is enabled
    PlayByScript = 1,  // starts when code plays it, or when its predecessor in a chain completes
};

// Declared for authoring; nothing reads it.
enum class AnimationLooping : int32_t {
    None = 0,
    Pong = 1,
    ToTo = 2,
};

}  // namespace Tarn::Animations
