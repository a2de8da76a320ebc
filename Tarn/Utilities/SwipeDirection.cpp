/*
 * Registers the direction names during static initialisation; the numbers must match the enum's.
 */
#include "Tarn/Utilities/SwipeDirection.h"

#include "Engine/Core/Reflection.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::RegisterEnum<SwipeDirection>({{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});
    return true;
}();
}  // namespace
