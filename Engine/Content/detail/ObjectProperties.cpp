/*
 * Moves the built-in properties of a scene object between JSON and the live object. One constant
 * table pairs a key with a read and a write function, and the loops at the end walk it for
 * reading, writing and key checks, so a new row takes effect in all three. A reader reports an
 * unusable value through the ReadContext, at the JSON path of that value.
 */
#include "Engine/Content/detail/ObjectProperties.h"

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine::Content {

namespace {

// Checking first gives a failure with the JSON path; get alone would throw the JSON library's own
// type error.
std::string Text(const Json& v, ReadContext& ctx, const std::string& path) {
    if (!v.is_string()) ctx.Fail(path, "expected a text, found " + TypeNameOf(v));
    return v.get<std::string>();
}

Vec3 ReadVec3(const Json& j, ReadContext& ctx, const std::string& path) {
    Vec3 v;
    ReadValue(ValueTypeOf<Vec3>(), j, &v, ctx, path);
    return v;
}

Json Triple(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

constexpr ObjectProperty kProperties[] = {
    {"name", [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) { o.SetName(Text(v, ctx, path)); },
     [](const SceneObject& o, Json& node) { node["name"] = o.name(); }},
    {"tag", [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) { o.SetTag(Text(v, ctx, path)); },
     [](const SceneObject& o, Json& node) {
         if (o.tag() != "Untagged") node["tag"] = o.tag();
     }},
    {"layer",
     [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) {
         // Starting at -1 sends every other kind of value, such as true or 2.5, into the range
         // check below. Layers 0 to 31 pass, 32 fails.
         int layer = -1;
         if (v.is_string()) layer = Layers::FromName(v.get<std::string>());
         else if (v.is_number_integer()) layer = v.get<int>();
         if (layer < 0 || layer > 31) ctx.Fail(path, "unknown layer " + v.dump());
         o.SetLayer(layer);
     },
     [](const SceneObject& o, Json& node) {
         if (o.layer() != 0) node["layer"] = o.layer();
     }},
    {"active",
     [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) {
         if (!v.is_boolean()) ctx.Fail(path, "expected true or false, found " + TypeNameOf(v));
         o.SetActive(v.get<bool>());
     },
     [](const SceneObject& o, Json& node) {
         if (!o.IsActiveSelf()) node["active"] = false;
     }},
    {"position",
     [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) {
         o.transform().SetLocalPosition(ReadVec3(v, ctx, path));
     },
     [](const SceneObject& o, Json& node) { node["position"] = Triple(o.transform().localPosition()); }},
    {"rotation",
     [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) {
         // Files hold Euler angles while the transform takes a quaternion; the writer goes back
         // through localEulerAngles.
         o.transform().SetLocalRotation(Quat::FromEuler(ReadVec3(v, ctx, path)));
     },
     [](const SceneObject& o, Json& node) { node["rotation"] = Triple(o.transform().localEulerAngles()); }},
    {"scale",
     [](SceneObject& o, const Json& v, ReadContext& ctx, const std::string& path) {
         // A single number scales evenly: 2 becomes {2, 2, 2}, and is written back as three
         // numbers.
         if (v.is_number()) {
             float s = float(v.get<double>());
             o.transform().SetLocalScale({s, s, s});
         } else {
             o.transform().SetLocalScale(ReadVec3(v, ctx, path));
         }
     },
     [](const SceneObject& o, Json& node) { node["scale"] = Triple(o.transform().localScale()); }},
};

}  // namespace

std::span<const ObjectProperty> ObjectProperties() { return kProperties; }

bool IsObjectProperty(std::string_view key) {
    for (const ObjectProperty& p : kProperties)
        if (key == p.key) return true;
    return false;
}

// Walks the table, not the node, so the order of keys in the file has no effect. Absent keys leave
// the object as it is, which overrides rely on.
void ReadObjectProperties(SceneObject& o, const Json& node, ReadContext& ctx, const std::string& path) {
    for (const ObjectProperty& p : kProperties)
        if (auto it = node.find(p.key); it != node.end()) ctx.Attempt([&] { p.read(o, *it, ctx, path + "/" + p.key); });
}

// Name, position, rotation and scale are written every time, the other three only when they differ
// from their default.
void WriteObjectProperties(const SceneObject& o, Json& node) {
    for (const ObjectProperty& p : kProperties) p.write(o, node);
}

}  // namespace Engine::Content
