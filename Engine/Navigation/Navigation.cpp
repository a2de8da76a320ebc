/*
 * Passes queries on to the navigation world that Find returns; with no world or no mesh they
 * answer none and false.
 */
#include "Engine/Navigation/Navigation.h"

#include "Engine/Navigation/NavigationWorld.h"

namespace Engine::Navigation {

std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance, uint32_t areas) {
    NavigationWorld* w = NavigationWorld::Find();
    return w ? w->NearestPoint(point, maxDistance, areas) : std::nullopt;
}

bool HasMesh() {
    NavigationWorld* w = NavigationWorld::Find();
    return w && w->mesh();
}

}  // namespace Engine::Navigation
