/*
 * Numbers the four swipe directions explicitly, matching the values registered for reflection.
 */
#pragma once
#include <cstdint>

enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
