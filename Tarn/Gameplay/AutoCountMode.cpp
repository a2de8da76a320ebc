/*
 * Registers the enum's names with reflection during static initialisation; the numbers must match
 * the header.
 */
#include "Tarn/Gameplay/AutoCountMode.h"

#include "Engine/Core/Reflection.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::RegisterEnum<Tarn::AutoCountMode>({{"None", 0}, {"X", 1}, {"XZ", 2}});
    return true;
}();
}  // namespace
