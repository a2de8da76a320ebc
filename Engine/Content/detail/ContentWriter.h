#pragma once
// Internal to Engine/Content: objects and trees back to JSON.
#include "Engine/Content/detail/FieldIO.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Content {

// References as paths relative to `root`, as asset names, or as {"template", "path"} into the
// template store.
RefWriter MakeRefWriter(const SceneObject* root);
// An object tree as a template node.
Json TreeToJson(const SceneObject& o, const RefWriter& ref);

}  // namespace Engine::Content
