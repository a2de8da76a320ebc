/*
 * Registers the collider names with reflection during static initialisation; numbers must match
 * the header.
 */
#include "Tarn/Gameplay/ColliderType.h"

#include "Engine/Core/Reflection.h"

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::RegisterEnum<Tarn::ColliderType>({{"Box", 0}, {"Sphere", 1}, {"Mesh", 2}});
    return true;
}();
}  // namespace
