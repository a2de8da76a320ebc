#pragma once
// Internal to Engine/Content: resolving the references read from a file once its objects exist.
#include <string>

#include "Engine/Content/detail/FieldIO.h"

namespace Engine {
class Object;
class SceneObject;
}  // namespace Engine

namespace Engine::Content {

struct TreeBuild;

// The object or component at a path: "Board/Boat0", "Board/Boat0:BoatMergeHub",
// "#boat0:Collider[1]", ".", ":Level". Paths start at `singleRoot` when given, else at the roots
// of the build `b`; fails through `ctx` on a dangling or ambiguous path.
Object* ResolvePathIn(TreeBuild* b, SceneObject* singleRoot, const std::string& ref, ReadContext& ctx,
                      const std::string& where);

// Resolves every reference queued in `ctx` (paths inside the build `b`, or with no build
// template and asset names) and sets it.
void ResolveRefs(TreeBuild* b, ReadContext& ctx);

}  // namespace Engine::Content
