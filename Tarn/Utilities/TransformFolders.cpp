/*
 * Returns the transform of a scene object found by name, creating the object in the active scene
 * when there is none.
 */
#include "Tarn/Utilities/TransformFolders.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Tarn::Utilities {

Engine::Transform& TransformFolders::Get(const std::string& name) {
    if (Engine::SceneObject* authored = Engine::Scene::FindByName(name)) return authored->transform();
    // The suffixed name is looked up before creating, so later calls reuse the object made
    // earlier.
    const std::string created = name + CreatedSuffix;
    if (Engine::SceneObject* earlier = Engine::Scene::FindByName(created)) return earlier->transform();
    return Engine::Scenes::Active().Create(created).transform();
}

Engine::Transform& TransformFolders::Projectiles() { return Get("Projectiles"); }

}  // namespace Tarn::Utilities
