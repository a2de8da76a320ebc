#include "Tarn/Utilities/TransformSugar.h"

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace Tarn::Utilities {

std::vector<Engine::Transform*> TransformSugar::GetChildTransforms(const Engine::Transform& target) {
    return target.children();
}

Engine::Transform* TransformSugar::GetLastChild(const Engine::Transform& target) {
    return target.children().empty() ? nullptr : target.children().back();
}

void TransformSugar::ClearChildren(Engine::Transform& target) {
    // Destroying a child unlinks it from the list being walked, and its callbacks may destroy
    // a sibling first: walk handles to a copy.
    std::vector<Engine::Ptr<Engine::SceneObject>> children;
    children.reserve(target.children().size());
    for (Engine::Transform* child : target.children()) children.emplace_back(&child->sceneObject());
    for (const auto& child : children)
        if (child) Engine::DestroyNow(child.Get());
}

}  // namespace Tarn::Utilities
