/*
 * Deep-copies a scene object tree in two passes. CloneTree builds the objects and components and
 * records original id -> copy in a map; RemapReferences then redirects reference fields through
 * the finished map, since a field may point at a part of the tree that is cloned later. Place runs
 * both passes with the scene's lifecycle suspended and starts the copy's lifecycle last, so its
 * callbacks see final references and pose.
 */
#include "Engine/Core/Instantiate.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Scene.h"
#include "Engine/Log/Log.h"

namespace Engine {

// Recurses through lists and records down to the object references. visit gets the address of the
// stored value, so it can rewrite the reference in place, as RemapReferences does.
void ForEachReference(const ValueType& type, void* value, const std::function<void(const ValueType&, void*)>& visit) {
    switch (type.kind) {
        case ValueKind::ObjectRef: visit(type, value); break;
        case ValueKind::List: {
            const ValueType& e = *type.element();
            // Elements of other kinds can't hold a reference, so a long list of plain values is
            // skipped without walking it.
            if (e.kind != ValueKind::ObjectRef && e.kind != ValueKind::List && e.kind != ValueKind::Record) break;
            size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i) ForEachReference(e, type.listAt(value, i), visit);
            break;
        }
        case ValueKind::Record:
            for (auto& f : *type.recordFields()) ForEachReference(*f.type, f.Address(value), visit);
            break;
        default: break;
    }
}

namespace detail {

namespace {
void CopyFields(const Component& from, Component& to) {
    for (const FieldInfo* f : from.Type().AllFields()) {
        // A field whose type has no copy function keeps the value the factory gave it.
        if (!f->type->copy) continue;
        // Address takes an untyped pointer, so both sides are converted to Object* first, the same
        // base that RemapReferences uses.
        const void* src = f->Address(static_cast<const void*>(static_cast<const Object*>(&from)));
        void* dst = f->Address(static_cast<void*>(static_cast<Object*>(&to)));
        f->type->copy(dst, src);
    }
}
}  // namespace

SceneObject& CloneTree(const SceneObject& original, Scene& scene, Transform* parent,
                       std::unordered_map<ObjectId, Object*>& map) {
    SceneObject& copy = scene.Create(original.name(), parent, original.IsActiveSelf());
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    const Transform& ot = original.transform();
    copy.transform().SetLocal(ot.localPosition(), ot.localRotation());
    copy.transform().SetLocalScale(ot.localScale());
    map[original.id()] = &copy;
    // The transform has an id of its own; without this entry, fields that refer to a transform
    // would keep pointing at the original's.
    map[ot.id()] = &copy.transform();
    for (auto& c : original.components()) {
        // The new object already has its transform, posed above, so copying the original's would
        // add a second one.
        if (c.get() == &ot || !c->IsAlive()) continue;
        const TypeInfo& type = c->Type();
        std::unique_ptr<Object> made = type.Create();
        // Null when the factory made nothing or made something other than a component. That
        // component is logged and left out, and the rest of the tree is still copied.
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) {
            Log::Error("Can't copy " + c->ToString() + ": its type is not registered with a factory.");
            continue;
        }
        made.release();
        CopyFields(*c, *comp);
        comp->SetEnabled(c->enabled());
        copy.Add(std::unique_ptr<Component>(comp), type);
        map[c->id()] = comp;
    }
    for (Transform* child : ot.children()) CloneTree(child->sceneObject(), scene, &copy.transform(), map);
    return copy;
}

void RemapReferences(const std::unordered_map<ObjectId, Object*>& map) {
    for (auto& [originalId, made] : map) {
        auto* comp = dynamic_cast<Component*>(made);
        // The map also holds scene objects, for which the cast gives null. Transforms are passed
        // over because CloneTree has already set their pose and parent.
        if (!comp || dynamic_cast<Transform*>(comp)) continue;
        for (const FieldInfo* f : comp->Type().AllFields()) {
            void* value = f->Address(static_cast<void*>(static_cast<Object*>(comp)));
            ForEachReference(*f->type, value, [&](const ValueType& t, void* ref) {
                ObjectId id = t.getRef(ref);
                if (id.index == 0) return;
                auto it = map.find(id);
                // An id that isn't in the map belongs to an object outside the copied tree and
                // stays as it is; a reference to the original's child becomes one to the copied
                // child.
                if (it != map.end()) t.setRef(ref, it->second->id());
            });
        }
    }
}

// Returns null if CloneTree left the component out, for instance because its type has no factory.
Component* Counterpart(const Component& original, const std::unordered_map<ObjectId, Object*>& map) {
    auto it = map.find(original.id());
    return it == map.end() ? nullptr : dynamic_cast<Component*>(it->second);
}

}  // namespace detail

namespace {
SceneObject& Place(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent, bool placed,
                   std::unordered_map<ObjectId, Object*>& map) {
    Scene& scene = parent ? parent->sceneObject().scene() : Application::Current().ActiveScene();
    scene.SuspendLifecycle();
    SceneObject* root = nullptr;
    try {
        root = &detail::CloneTree(original, scene, parent, map);
        detail::RemapReferences(map);
        if (placed) root->transform().SetPositionAndRotation(position, rotation);
    } catch (...) {
        // The failure path resumes too, or the scene would stay suspended after the exception has
        // passed on to the caller.
        scene.ResumeLifecycle();
        if (root) DestroyNow(root);
        throw;
    }
    scene.ResumeLifecycle();
    root->StartLifecycle();
    return *root;
}
}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    std::unordered_map<ObjectId, Object*> map;
    // Under a parent the copy keeps the original's local pose; at the root, its world pose.
    if (parent) return Place(original, {}, {}, parent, false, map);
    return Place(original, original.transform().position(), original.transform().rotation(), nullptr, true, map);
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    std::unordered_map<ObjectId, Object*> map;
    return Place(original, position, rotation, parent, true, map);
}

Component* InstantiateComponent(const Component& original, Vec3 position, Quat rotation, Transform* parent) {
    std::unordered_map<ObjectId, Object*> map;
    Place(original.sceneObject(), position, rotation, parent, true, map);
    return detail::Counterpart(original, map);
}

}  // namespace Engine
