/*
 * Copies an object tree in two passes: CloneTree creates the objects and components and records
 * each original id with its copy in a CloneMap, then RemapReferences redirects the copied fields
 * through that map. The second pass has to wait for the first, since a field may name an object
 * that is copied later in the walk. Place runs both with the scene's lifecycle suspended and
 * starts the copy once its references and pose are set. The public functions lease a map per
 * nesting depth, so a nested call can't overwrite entries still in use.
 */
#include "Engine/Core/Instantiate.h"

#include <algorithm>
#include <memory>

#include "Engine/Core/Application.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Scene.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
template <class Visit>
void VisitReferences(const ValueType& type, void* value, Visit& visit) {
    switch (type.kind) {
        case ValueKind::ObjectRef: visit(type, value); break;
        case ValueKind::List: {
            const ValueType& e = *type.element();
            // Decided once from the element type, so a list of plain values is left without
            // walking its elements.
            if (e.kind != ValueKind::ObjectRef && e.kind != ValueKind::List && e.kind != ValueKind::Record) break;
            size_t n = type.listSize(value);
            for (size_t i = 0; i < n; ++i) VisitReferences(e, type.listAt(value, i), visit);
            break;
        }
        case ValueKind::Record:
            for (auto& f : *type.recordFields()) VisitReferences(*f.type, f.Address(value), visit);
            break;
        default: break;
    }
}

// Looks at the outer kind only: a list of plain values passes here and is turned away inside
// VisitReferences.
bool MayHoldReferences(const ValueType& type) {
    return type.kind == ValueKind::ObjectRef || type.kind == ValueKind::List || type.kind == ValueKind::Record;
}
}  // namespace

void ForEachReference(const ValueType& type, void* value, const std::function<void(const ValueType&, void*)>& visit) {
    VisitReferences(type, value, visit);
}

namespace detail {

void CloneMap::Clear() {
    _entries.clear();
    _components.clear();
    // Raising the stamp makes the filled slots stale at once. When it wraps to 0 the slots are
    // really wiped, as an old stamp could match again, and counting restarts at 1 because 0 marks
    // a slot never filled.
    if (++_stamp == 0) {
        std::fill(_slots.begin(), _slots.end(), Slot{});
        _stamp = 1;
    }
}

void CloneMap::Add(ObjectId original, Object* copy) {
    const size_t index = original.index;
    // At least doubles, so rising indices don't resize each time: with 100 slots, index 100 gives
    // 200 and index 500 gives 501.
    if (index >= _slots.size()) _slots.resize(std::max(index + 1, _slots.size() * 2));
    _slots[index] = {_stamp, uint32_t(_entries.size())};
    _entries.push_back({original, copy});
}

void CloneMap::AddComponent(ObjectId original, Component* copy) {
    Add(original, copy);
    _components.push_back(copy);
}

Object* CloneMap::Find(ObjectId original) const {
    if (original.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[original.index];
    if (slot.stamp != _stamp) return nullptr;
    const Entry& entry = _entries[slot.entry];
    // The slot is chosen by index alone, so the full id is compared too; another id with the same
    // index must not match.
    return entry.original == original ? entry.copy : nullptr;
}

namespace {
// References are copied as they stand and still name the originals until RemapReferences runs. A
// field whose type has no copy function keeps the value the factory gave it.
void CopyFields(const Component& from, Component& to) {
    for (const FieldInfo* f : from.Type().AllFields()) {
        if (!f->type->copy) continue;
        const void* src = f->Address(static_cast<const void*>(static_cast<const Object*>(&from)));
        void* dst = f->Address(static_cast<void*>(static_cast<Object*>(&to)));
        f->type->copy(dst, src);
    }
}
}  // namespace

SceneObject& CloneTree(const SceneObject& original, Scene& scene, Transform* parent, CloneMap& map) {
    SceneObject& copy = scene.Create(original.name(), parent, original.IsActiveSelf());
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    const Transform& ot = original.transform();
    copy.transform().SetLocal(ot.localPosition(), ot.localRotation());
    copy.transform().SetLocalScale(ot.localScale());
    // The transform comes with the new object and the component loop skips it, so it is mapped
    // here; otherwise references to it would keep naming the original's transform.
    map.Add(original.id(), &copy);
    map.Add(ot.id(), &copy.transform());
    for (auto& c : original.components()) {
        if (c.get() == &ot || !c->IsAlive()) continue;
        const TypeInfo& type = c->Type();
        std::unique_ptr<Object> made = type.IsComponent() ? type.Create() : nullptr;
        if (!made) {
            Log::Error("Can't copy " + c->ToString() + ": its type is not registered with a factory.");
            continue;
        }
        auto* comp = static_cast<Component*>(made.release());
        // Values and the enabled flag are set before Add, so the component joins its object
        // already filled.
        CopyFields(*c, *comp);
        comp->SetEnabled(c->enabled());
        copy.Add(std::unique_ptr<Component>(comp), type);
        map.AddComponent(c->id(), comp);
    }
    for (Transform* child : ot.children()) CloneTree(child->sceneObject(), scene, &copy.transform(), map);
    return copy;
}

void RemapReferences(const CloneMap& map) {
    auto remap = [&map](const ValueType& t, void* ref) {
        ObjectId id = t.getRef(ref);
        // Index 0 is an empty reference, so there is nothing to look up.
        if (id.index == 0) return;
        if (Object* copy = map.Find(id)) t.setRef(ref, copy->id());
    };
    for (Component* comp : map.components())
        for (const FieldInfo* f : comp->Type().AllFields())
            if (MayHoldReferences(*f->type))
                VisitReferences(*f->type, f->Address(static_cast<void*>(static_cast<Object*>(comp))), remap);
}

// Gives null when CloneTree skipped the component, because it was not alive or its type had no
// factory.
Component* Counterpart(const Component& original, const CloneMap& map) {
    // Components are only ever mapped to components.
    return static_cast<Component*>(map.Find(original.id()));
}

}  // namespace detail

namespace {
// Clone maps for the copies being made: an OnCreated of a copy may instantiate again, so each
// depth of nesting has its own. Only their storage outlives a call.
class CloneMapLease {
public:
    CloneMapLease() {
        // Depth is the index of the next map to hand out: an outer call takes map 0, a call nested
        // in it map 1, and the next outer call map 0 again. The maps are held by pointer, so
        // growing the vector leaves outer leases valid.
        if (Depth() == Maps().size()) Maps().push_back(std::make_unique<detail::CloneMap>());
        _map = Maps()[Depth()++].get();
        _map->Clear();
    }
    // Leases must end in reverse order of creation, which local variables guarantee. A copied
    // lease would lower the depth twice.
    ~CloneMapLease() { --Depth(); }
    CloneMapLease(const CloneMapLease&) = delete;
    CloneMapLease& operator=(const CloneMapLease&) = delete;
    detail::CloneMap& map() { return *_map; }

private:
    static std::vector<std::unique_ptr<detail::CloneMap>>& Maps() {
        thread_local std::vector<std::unique_ptr<detail::CloneMap>> maps;
        return maps;
    }
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    detail::CloneMap* _map;
};

SceneObject& Place(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent, bool placed,
                   detail::CloneMap& map) {
    Scene& scene = parent ? parent->sceneObject().scene() : Application::Current().ActiveScene();
    scene.SuspendLifecycle();
    SceneObject* root = nullptr;
    try {
        root = &detail::CloneTree(original, scene, parent, map);
        detail::RemapReferences(map);
        // Replaces the local pose CloneTree gave the root; the copied scale and the children's
        // local poses stay.
        if (placed) root->transform().SetPositionAndRotation(position, rotation);
    } catch (...) {
        // The suspension must be undone on this path too, before the root is destroyed and the
        // error passed on.
        scene.ResumeLifecycle();
        if (root) DestroyNow(root);
        throw;
    }
    scene.ResumeLifecycle();
    // Stands outside the try block, so an exception leaving it does not destroy the copy here.
    root->StartLifecycle();
    return *root;
}
}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    CloneMapLease lease;
    // Under a parent the copy keeps the original's local pose; at the root, its world pose.
    if (parent) return Place(original, {}, {}, parent, false, lease.map());
    // An original at local x 2 under an unrotated, unscaled parent at x 10 is copied to x 12,
    // where it is seen.
    return Place(original, original.transform().position(), original.transform().rotation(), nullptr, true,
                 lease.map());
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    CloneMapLease lease;
    return Place(original, position, rotation, parent, true, lease.map());
}

Component* InstantiateComponent(const Component& original, Vec3 position, Quat rotation, Transform* parent) {
    CloneMapLease lease;
    // Copies made by the copy's own callbacks use deeper maps: this one still holds its entries.
    Place(original.sceneObject(), position, rotation, parent, true, lease.map());
    // Looked up by id, since an object may hold several components of one type.
    return detail::Counterpart(original, lease.map());
}

}  // namespace Engine
