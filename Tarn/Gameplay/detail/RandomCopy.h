#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace Tarn::Gameplay::detail {

// A copy of a random element of `templates` (EnumerableSugar's pick) at the spawner's world
// position with identity rotation, as a child of the spawner. An empty list fails with the
// random element's message; a picked template that is gone raises NullHandleError naming the
// spawner. Nothing is created in either case.
Engine::SceneObject& SpawnRandomCopy(const Engine::Component& spawner,
                                     const std::vector<Engine::Ptr<Engine::SceneObject>>& templates);

}  // namespace Tarn::Gameplay::detail
