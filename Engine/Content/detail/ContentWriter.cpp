/*
 * Writes a tree of objects as nested JSON nodes and turns the references in its fields into names
 * or paths. TreeToJson recurses through the children and passes the same RefWriter down to the
 * field writers. The writer from MakeRefWriter tries an asset name, then a path below the root,
 * then the template store, and gives null when none fits.
 */
#include "Engine/Content/detail/ContentWriter.h"

#include <string>
#include <vector>

#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Content/detail/ContentWorld.h"
#include "Engine/Content/detail/ObjectProperties.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine::Content {

namespace {

// Object names joined from just below root down to the target. A component adds ":" and its type,
// with an index from the second of that exact type on: the third T on "Arm/Hand" gives
// "Arm/Hand:T[2]". The root itself gives ".", and a transform gets no suffix, so it is written as
// its object. An empty result means the target is not under root.
std::string PathFrom(const SceneObject* root, const Object& target) {
    const SceneObject* obj = dynamic_cast<const SceneObject*>(&target);
    const Component* comp = dynamic_cast<const Component*>(&target);
    if (comp) obj = &comp->sceneObject();
    if (!obj || !root || !obj->transform().IsChildOf(root->transform())) return {};
    std::vector<std::string> parts;
    for (const Transform* t = &obj->transform(); t && t != &root->transform(); t = t->parent())
        parts.push_back(t->sceneObject().name());
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    if (path.empty()) path = ".";
    if (comp && !dynamic_cast<const Transform*>(comp)) {
        int index = 0;
        for (auto& c : obj->components()) {
            if (c.get() == comp) break;
            if (&c->Type() == &comp->Type()) ++index;
        }
        path += ":" + comp->Type().fullName() + (index ? "[" + std::to_string(index) + "]" : "");
    }
    return path;
}

}  // namespace

RefWriter MakeRefWriter(const SceneObject* root) {
    // Keeps root as a plain pointer, so root must outlive the returned writer.
    return [root](ObjectId id) -> Json {
        Object* o = ObjectTable::Resolve(id);
        if (!o) return nullptr;
        if (dynamic_cast<Asset*>(o)) return o->name();
        std::string p = PathFrom(root, *o);
        if (!p.empty()) return p;
        // A template of the store.
        const SceneObject* so = dynamic_cast<const SceneObject*>(o);
        if (auto* c = dynamic_cast<const Component*>(o)) so = &c->sceneObject();
        ContentWorld* world = ContentWorld::Find();
        if (so && world && &so->scene() == world->templates.scene.get()) {
            const SceneObject* top = &so->transform().root().sceneObject();
            for (auto& [name, ptr] : world->templates.byName)
                if (ptr.Get() == top) {
                    Json ref = {{"template", name}};
                    std::string inner = PathFrom(top, *o);
                    // A path of "." would say no more than the template's name, so it is left out.
                    if (inner != ".") ref["path"] = inner;
                    return ref;
                }
        }
        return nullptr;
    };
}

Json TreeToJson(const SceneObject& o, const RefWriter& ref) {
    Json node = Json::object();
    WriteObjectProperties(o, node);
    Json comps = Json::array();
    for (auto& c : o.components()) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        // Cast to Object before the type is erased: FieldInfo::Address takes an untyped pointer,
        // and the checker hands it the address of the Object as well.
        Json cj = WriteFields(c->Type().AllFields(), static_cast<const void*>(static_cast<const Object*>(c.get())), ref);
        cj[TypeKey()] = c->Type().fullName();
        if (!c->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    // Empty lists are left out, just as "enabled" is written only when it is false.
    if (!comps.empty()) node["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* c : o.transform().children()) kids.push_back(TreeToJson(c->sceneObject(), ref));
    if (!kids.empty()) node["children"] = std::move(kids);
    return node;
}

}  // namespace Engine::Content
