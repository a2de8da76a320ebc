#pragma once
// Internal to Engine/Content: the properties of a scene object in content files (name, tag,
// layer, active, position, rotation, scale). This one table drives reading them, the keys an
// object node or an override may hold, and writing them.
#include <span>
#include <string>
#include <string_view>

#include "Engine/Content/detail/FieldIO.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Content {

struct ObjectProperty {
    const char* key;
    // `path` is the JSON path of the value itself.
    void (*read)(SceneObject& o, const Json& value, ReadContext& ctx, const std::string& path);
    // Adds the property to `node` unless it has its default.
    void (*write)(const SceneObject& o, Json& node);
};

std::span<const ObjectProperty> ObjectProperties();
bool IsObjectProperty(std::string_view key);

// The properties `node` holds, in table order.
void ReadObjectProperties(SceneObject& o, const Json& node, ReadContext& ctx, const std::string& path);
void WriteObjectProperties(const SceneObject& o, Json& node);

}  // namespace Engine::Content
