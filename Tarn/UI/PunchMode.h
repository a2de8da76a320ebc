#pragma once
#include <cstdint>

// What a value label bounces when its value changes.
enum class PunchMode : int32_t {
    Icon = 0,
    Label = 1,
    Both = 2,  // the label bounces; the icon is only put back to rest
    None = 3,
};
