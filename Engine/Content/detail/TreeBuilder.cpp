/*
 * Builds scene objects from JSON nodes, going down the tree recursively. BuildNode creates an
 * empty object or clones a template, then applies properties, id, overrides, components and
 * children in that order. Components are made by reflection and filled by ReadFields, which only
 * queues references in the context. The roots and ids gathered in the TreeBuild are what
 * ResolveRefs later searches, so it has to wait until the whole tree stands.
 */
#include "Engine/Content/detail/TreeBuilder.h"

#include <memory>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/ObjectProperties.h"
#include "Engine/Content/detail/References.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"

namespace Engine::Content {

namespace {

// Keys of an object node besides the object properties.
constexpr const char* kNodeKeys[] = {"id", "components", "children", "template", "overrides"};

// Without the key the flag stays as it is, so an override that doesn't mention it keeps the
// template's setting.
void ReadEnabled(Component& c, const Json& j, ReadContext& ctx, const std::string& path) {
    if (auto it = j.find("enabled"); it != j.end()) {
        if (!it->is_boolean()) ctx.Fail(path + "/enabled", "expected true or false");
        c.SetEnabled(it->get<bool>());
    }
}

void ReadComponent(SceneObject& o, const Json& j, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected a component object, found " + TypeNameOf(j));
    const TypeInfo& type = FindType(j, ctx, path);
    if (!type.IsComponent()) ctx.Fail(path + "/$type", "\"" + type.fullName() + "\" is not a component type");
    if (&type == &TypeInfo::Of<Transform>())
        ctx.Fail(path + "/$type", "the transform is set with position, rotation and scale on the object");
    std::unique_ptr<Object> made = type.Create();
    if (!made) ctx.Fail(path + "/$type", "\"" + type.fullName() + "\" can't be created (abstract or without a factory)");
    // Ownership passes straight into a unique_ptr of the right type, so a failure in ReadEnabled
    // still frees the component. The cast relies on the IsComponent check above.
    auto* c = static_cast<Component*>(made.release());
    std::unique_ptr<Component> owned(c);
    ReadEnabled(*c, j, ctx, path);
    // The object owns the component from here on, and `c` stays usable for reading the fields.
    o.Add(std::move(owned), type);
    // ReadFields takes a void*, so the cast settles that it is the Object address that is passed.
    // "$type" and "enabled" are reserved because they are handled above and are not fields.
    ReadFields(type.AllFields(), static_cast<Object*>(c), j, ctx, path, {"$type", "enabled"});
}

void ReadComponents(SceneObject& o, const Json& node, ReadContext& ctx, const std::string& path) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) ctx.Fail(path + "/components", "expected an array, found " + TypeNameOf(*it));
    for (size_t i = 0; i < it->size(); ++i)
        ctx.Attempt([&] { ReadComponent(o, (*it)[i], ctx, path + "/components/" + std::to_string(i)); });
}

// Keys are paths inside the instance: "." is its root, "Boat0:Level" a component of a child. They
// are resolved at once, not queued, and ids don't work in them as no build is passed.
void ApplyOverrides(SceneObject& instance, const Json& overrides, ReadContext& ctx, const std::string& path) {
    if (!overrides.is_object()) ctx.Fail(path, "expected an object of paths, found " + TypeNameOf(overrides));
    for (const auto& item : overrides.items()) ctx.Attempt([&] {
        // Named, not structured bindings: lambdas capture them on every compiler in use.
        const std::string& key = item.key();
        const Json& value = item.value();
        std::string where = path + "/" + key;
        Object* target = ResolvePathIn(nullptr, &instance, key, ctx, where);
        if (!value.is_object()) ctx.Fail(where, "expected an object of values, found " + TypeNameOf(value));
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            // ReadObjectProperties looks up known keys only and would pass over a misspelled one,
            // so the keys are checked here first.
            for (const auto& property : value.items()) {
                const std::string& k = property.key();
                ctx.Attempt([&] {
                    if (!IsObjectProperty(k)) ctx.Fail(where + "/" + k, "unknown object property \"" + k + "\"");
                });
            }
            ReadObjectProperties(*o, value, ctx, where);
        } else {
            // ResolvePathIn returns either a scene object or one of its components, so what is not
            // the former can be cast.
            auto* c = static_cast<Component*>(target);
            ctx.Attempt([&] { ReadEnabled(*c, value, ctx, where); });
            ReadFields(c->Type().AllFields(), static_cast<Object*>(c), value, ctx, where, {"enabled"});
        }
    });
}

}  // namespace

SceneObject* TemplateRoot(const std::string& name, ReadContext& ctx, const std::string& path) {
    SceneObject* t = Templates::Get(name);
    if (!t) ctx.Fail(path, "no template named \"" + name + "\"");
    return t;
}

// A null `parent` makes the node a root. `path` is the JSON path used in messages, and `depth`
// grows by one per level of children, so the limit bounds the recursion.
SceneObject& BuildNode(TreeBuild& b, const Json& node, Transform* parent, const std::string& path, int depth) {
    ReadContext& ctx = b.ctx;
    if (depth > kMaxDepth) ctx.Fail(path, "objects are nested too deeply");
    if (!node.is_object()) ctx.Fail(path, "expected an object node, found " + TypeNameOf(node));
    for (const auto& item : node.items()) {
        const std::string& k = item.key();
        bool ok = IsObjectProperty(k);
        for (const char* a : kNodeKeys) ok |= k == a;
        // Wrapped in Attempt so that, while collecting, the remaining keys and the node itself are
        // still read.
        if (!ok) ctx.Attempt([&] { ctx.Fail(path + "/" + k, "unknown object property \"" + k + "\""); });
    }
    SceneObject* o;
    if (auto tpl = node.find("template"); tpl != node.end()) {
        if (!tpl->is_string()) ctx.Fail(path + "/template", "expected a template name");
        // May read another template file first, which can come back into BuildNode; Templates::Get
        // stops cycles.
        SceneObject* source = TemplateRoot(tpl->get<std::string>(), ctx, path + "/template");
        detail::CloneMap map;
        o = &detail::CloneTree(*source, b.scene, parent, map);
        // Works on the map that CloneTree fills, so it has to come after the cloning.
        detail::RemapReferences(map);
    } else {
        if (node.contains("overrides")) ctx.Fail(path + "/overrides", "overrides apply to template instances only");
        std::string name = "Object";
        // A name that is not text is passed over here and reported by ReadObjectProperties below.
        if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
        o = &b.scene.Create(name, parent, true);
    }
    if (!parent) b.roots.push_back(o);
    ReadObjectProperties(*o, node, ctx, path);
    if (auto it = node.find("id"); it != node.end()) ctx.Attempt([&] {
        if (!it->is_string() || it->get<std::string>().empty()) ctx.Fail(path + "/id", "expected a non-empty text");
        // emplace doesn't replace an entry, so the first object keeps the id and the second one is
        // reported.
        if (!b.ids.emplace(it->get<std::string>(), o).second)
            ctx.Fail(path + "/id", "duplicate id \"" + it->get<std::string>() + "\"");
    });
    // Runs after the node's own properties, so an override of "." wins over them: "name": "A" with
    // an override to "B" ends as "B". It runs before components and children are added, so its
    // paths reach only what came from the template.
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*o, *it, ctx, path + "/overrides");
    ReadComponents(*o, node, ctx, path);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.Fail(path + "/children", "expected an array, found " + TypeNameOf(*it));
        for (size_t i = 0; i < it->size(); ++i)
            ctx.Attempt([&] { BuildNode(b, (*it)[i], &o->transform(), path + "/children/" + std::to_string(i), depth + 1); });
    }
    return *o;
}

}  // namespace Engine::Content
