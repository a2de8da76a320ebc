#pragma once
#include <cstdint>

namespace Tarn::UI {

// Which pair of button events drives a UI animation.
enum class UIEvent : int32_t {
    Click = 0,  // press / release
    Hover = 1,  // enter / exit
};

}  // namespace Tarn::UI
