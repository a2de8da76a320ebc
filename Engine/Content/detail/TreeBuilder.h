#pragma once
// Internal to Engine/Content: object trees (templates and scenes) from their JSON nodes.
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Content/detail/FieldIO.h"

namespace Engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Engine::Content {

// One tree or scene being built: what references inside it resolve against.
struct TreeBuild {
    ReadContext& ctx;
    Scene& scene;
    bool single;  // a template: one root, paths start below it
    std::vector<SceneObject*> roots;
    std::unordered_map<std::string, SceneObject*> ids;
};

// Builds a node (inline or an instance of a template with overrides) and its children under
// `parent`; references are queued in the build's context.
SceneObject& BuildNode(TreeBuild& b, const Json& node, Transform* parent, const std::string& path, int depth);

// The root of a loaded template; fails through `ctx` when there is none of that name.
SceneObject* TemplateRoot(const std::string& name, ReadContext& ctx, const std::string& path);

}  // namespace Engine::Content
