/*
 * Turns the references queued while a file was read into pointers to live objects and stores their
 * ids in the waiting fields. ResolveRefs takes each queued entry, picks a template, an asset or a
 * path in the tree by the form of the value and the field's target type, and hands the result to
 * SetReference. Paths go through ResolvePathIn, which finds a starting object, walks down by child
 * names and then optionally selects a component. It must run after the tree is built, because
 * names and ids are looked up among existing objects.
 */
#include "Engine/Content/detail/References.h"

#include <string_view>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/TreeBuilder.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine::Content {

namespace {

// Descends one name per round: "Board/Boat0" looks for a child "Board", then for "Boat0" below it.
// An empty path gives `from` itself. A missing child gives null, which ResolvePathIn reports as
// dangling.
SceneObject* WalkPath(SceneObject* from, std::string_view objPath, ReadContext& ctx, const std::string& where,
                      const std::string& ref) {
    SceneObject* at = from;
    while (!objPath.empty()) {
        size_t slash = objPath.find('/');
        std::string_view part = objPath.substr(0, slash);
        SceneObject* next = nullptr;
        // The loop goes on after a match, because only a full pass shows whether a second child
        // has the same name.
        for (Transform* c : at->transform().children()) {
            if (c->sceneObject().name() != part) continue;
            if (next) ctx.Fail(where, "the path \"" + ref + "\" is ambiguous: two objects are named \"" + std::string(part) + "\"");
            next = &c->sceneObject();
        }
        if (!next) return nullptr;
        at = next;
        objPath = slash == std::string_view::npos ? std::string_view() : objPath.substr(slash + 1);
    }
    return at;
}

}  // namespace

// Does not return null: a path that leads nowhere ends in ctx.Fail. `b` may be null when
// `singleRoot` is given, but then "#id" paths fail, as ids are kept in the build.
Object* ResolvePathIn(TreeBuild* b, SceneObject* singleRoot, const std::string& ref, ReadContext& ctx,
                      const std::string& where) {
    std::string objPart = ref, compPart;
    // The first colon splits object from component: "#boat0:Collider[1]" gives "#boat0" and
    // "Collider[1]", while ":Level" leaves the object part empty and so means the single root.
    if (size_t colon = ref.find(':'); colon != std::string::npos) {
        objPart = ref.substr(0, colon);
        compPart = ref.substr(colon + 1);
    }
    SceneObject* obj = nullptr;
    if (!objPart.empty() && objPart[0] == '#') {
        if (!b) ctx.Fail(where, "ids (\"#...\") only work inside object trees");
        std::string id = objPart.substr(1), rest;
        // An id may be followed by a path, so "#boat0/Gun" starts at the object with id "boat0"
        // and walks to its child "Gun".
        if (size_t slash = id.find('/'); slash != std::string::npos) {
            rest = id.substr(slash + 1);
            id = id.substr(0, slash);
        }
        auto it = b->ids.find(id);
        if (it == b->ids.end()) ctx.Fail(where, "no object has the id \"" + id + "\"");
        obj = WalkPath(it->second, rest, ctx, where, ref);
    } else if (singleRoot) {
        obj = (objPart.empty() || objPart == ".") ? singleRoot : WalkPath(singleRoot, objPart, ctx, where, ref);
    } else {
        if (!b) ctx.Fail(where, "no object tree to resolve \"" + ref + "\" in");
        std::string_view p = objPart;
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        // With several roots the first name selects the root itself, and only the rest of the path
        // is walked below it.
        for (SceneObject* r : b->roots) {
            if (r->name() != first) continue;
            if (obj) ctx.Fail(where, "the path \"" + ref + "\" is ambiguous: two root objects are named \"" + std::string(first) + "\"");
            obj = r;
        }
        if (obj && slash != std::string_view::npos) obj = WalkPath(obj, p.substr(slash + 1), ctx, where, ref);
    }
    if (!obj) ctx.Fail(where, "dangling reference: nothing at \"" + ref + "\"");
    if (compPart.empty()) return obj;
    int index = 0;
    if (size_t br = compPart.find('['); br != std::string::npos && compPart.back() == ']') {
        try {
            // For "Collider[1]" the bracket is at 8 and the size is 11, so one character from
            // position 9 is read, giving 1. Text that std::stoi can't convert throws and becomes a
            // failure with the path.
            index = std::stoi(compPart.substr(br + 1, compPart.size() - br - 2));
        } catch (...) {
            ctx.Fail(where, "bad component index in \"" + ref + "\"");
        }
        compPart = compPart.substr(0, br);
    }
    TypeInfo* type = TypeInfo::Find(compPart);
    if (!type) ctx.Fail(where, "unknown type \"" + compPart + "\" in \"" + ref + "\"");
    int seen = 0;
    // IsA also accepts derived types, and `seen` goes up only on a match, so [1] means the second
    // matching component, not the second component of the object.
    for (auto& c : obj->components())
        if (c->Type().IsA(*type) && seen++ == index) return c.get();
    ctx.Fail(where, "dangling reference: " + obj->name() + " has no " + compPart + (index ? "[" + std::to_string(index) + "]" : "") +
                        " for \"" + ref + "\"");
}

namespace {

// Sets the reference and checks that it stuck (the handle refuses objects of other types).
bool TrySet(const PendingRef& r, Object* target) {
    r.type->setRef(r.address, target->id());
    return r.type->getRef(r.address) == target->id();
}

// The target itself is tried first, so a field that accepts scene objects gets the object and not
// one of its components.
void SetReference(const PendingRef& r, Object* target, ReadContext& ctx) {
    if (TrySet(r, target)) return;
    // An object stands for its first component of the wanted type.
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        for (auto& c : o->components())
            if (TrySet(r, c.get())) return;
    }
    // Leaves the field empty, whatever the refused tries did to it.
    r.type->setRef(r.address, {});
    ctx.Fail(r.jsonPath, "the reference names " + target->ToString() + ", which is not a " + r.type->target().fullName());
}

}  // namespace

void ResolveRefs(TreeBuild* b, ReadContext& ctx) {
    // Resolving may load assets and templates, which use their own contexts.
    auto refs = std::move(ctx.refs);
    // References queued from here on go to the context's own list, not the one being looped over.
    ctx.refs.clear();
    // With a single root, paths start below it, so "Boat0" is its child. Otherwise this is null
    // and "Boat0" has to be one of the roots.
    SceneObject* single = b && b->single && !b->roots.empty() ? b->roots.front() : nullptr;
    for (auto& r : refs) ctx.Attempt([&] {
        const TypeInfo& target = r.type->target();
        const Json& v = r.value;
        Object* found = nullptr;
        if (v.is_object()) {
            auto tpl = v.find("template");
            auto asset = v.find("asset");
            for (auto& [k, x] : v.items())
                if (k != "template" && k != "asset" && k != "path") ctx.Fail(r.jsonPath + "/" + k, "unknown key of a reference");
            if (tpl != v.end()) {
                if (!tpl->is_string()) ctx.Fail(r.jsonPath + "/template", "expected a template name");
                SceneObject* root = TemplateRoot(tpl->get<std::string>(), ctx, r.jsonPath);
                std::string path = v.contains("path") && v["path"].is_string() ? v["path"].get<std::string>() : std::string();
                // The template's root is the single root here, so the path starts below it and
                // can't use ids.
                found = path.empty() ? root : ResolvePathIn(nullptr, root, path, ctx, r.jsonPath);
            } else if (asset != v.end()) {
                if (!asset->is_string()) ctx.Fail(r.jsonPath + "/asset", "expected an asset name");
                found = Assets::LoadAny(asset->get<std::string>(), &target);
                if (!found) ctx.Fail(r.jsonPath, "no asset named \"" + asset->get<std::string>() + "\"");
            } else {
                ctx.Fail(r.jsonPath, "a reference object needs \"template\" or \"asset\"");
            }
        } else {
            std::string s = v.get<std::string>();
            // The field's type decides before the text does: for an asset type the string is an
            // asset name, even inside an object tree.
            if (IsAssetType(target)) {
                found = Assets::LoadAny(s, &target);
                if (!found) ctx.Fail(r.jsonPath, "no asset named \"" + s + "\"");
            } else if (!b) {
                // Outside object trees (settings assets), a name is a template, optionally with a path.
                std::string name = s, path;
                if (size_t cut = s.find_first_of("/:"); cut != std::string::npos) {
                    name = s.substr(0, cut);
                    // A slash is dropped but a colon is kept, since ResolvePathIn needs it to see
                    // a component: "Boat0/Gun" gives the path "Gun", "Boat0:Level" gives ":Level".
                    path = s[cut] == '/' ? s.substr(cut + 1) : s.substr(cut);
                }
                SceneObject* root = TemplateRoot(name, ctx, r.jsonPath);
                found = path.empty() ? root : ResolvePathIn(nullptr, root, path, ctx, r.jsonPath);
            } else {
                found = ResolvePathIn(b, single, s, ctx, r.jsonPath);
            }
        }
        // `found` is not null here, as each branch above fails when it finds nothing.
        SetReference(r, found, ctx);
    });
}

}  // namespace Engine::Content
