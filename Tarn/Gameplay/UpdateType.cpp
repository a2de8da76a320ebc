/*
 * Registers UpdateType's names during static initialisation; the numbers must match those in the
 * enum.
 */
#include "Tarn/Gameplay/UpdateType.h"

#include "Engine/Core/Reflection.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::RegisterEnum<Tarn::Common::UpdateType>({{"PerFrame", 0}, {"PerPhysicsStep", 1}, {"AfterFrame", 2}});
    return true;
}();
}  // namespace
