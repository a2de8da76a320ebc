#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

class Scene;

// Deep copy of an object tree (a template or a live object): names, tags, layers, active flags,
// transforms and every reflected field of every component. References that point inside the
// copied tree are remapped to the copy; references outside stay. The copy lands in the parent's
// scene (the active scene without a parent); its OnCreated / OnEnabled run before this returns,
// object by object, when it is active.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Copies the component's whole object and returns the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

namespace detail {
// Original -> copy for every object and component of one cloned tree. Its storage is kept
// between uses, so that copying in steady play allocates nothing for the bookkeeping.
class CloneMap {
public:
    void Clear();
    void Add(ObjectId original, Object* copy);
    // A copied component other than a transform: its references are remapped.
    void AddComponent(ObjectId original, Component* copy);
    // The copy of `original`, or null when it was not part of the tree.
    Object* Find(ObjectId original) const;
    const std::vector<Component*>& components() const { return _components; }

private:
    struct Entry {
        ObjectId original;
        Object* copy;
    };
    // Where an original's entry is, by the original's handle index; a slot counts only when its
    // stamp is the current one, so clearing the map does not touch the slots.
    struct Slot {
        uint32_t stamp = 0;
        uint32_t entry = 0;
    };
    std::vector<Entry> _entries;
    std::vector<Slot> _slots;
    uint32_t _stamp = 1;
    std::vector<Component*> _components;
};

// The low-level clone used by Instantiate and the content loader: copies into `scene` under
// `parent` without starting any lifecycle; fills `map` with original id -> copy for every
// object and component of the tree.
SceneObject& CloneTree(const SceneObject& original, Scene& scene, Transform* parent, CloneMap& map);
// Points every reference field of the copies that names an original at its copy.
void RemapReferences(const CloneMap& map);
Component* Counterpart(const Component& original, const CloneMap& map);
}  // namespace detail

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

Component* InstantiateComponent(const Component& original, Vec3 position, Quat rotation, Transform* parent);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Vec3 position, Quat rotation, Transform* parent) {
    return static_cast<T*>(InstantiateComponent(original, position, rotation, parent));
}

// Walks every value of a reflected field (lists and records included) and calls `visit` on each
// object reference it meets.
struct ValueType;
void ForEachReference(const ValueType& type, void* value, const std::function<void(const ValueType&, void*)>& visit);

}  // namespace Engine
