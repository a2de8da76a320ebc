#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Engine {

class Scene;

// An entity of a scene: a name, a tag, a layer, an active flag, a transform and components.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }
    std::string ToString() const override;
    const std::string& name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // Layers outside 0..31 are refused with ArgumentRangeError.
    void SetLayer(int layer);

    void SetActive(bool active);
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInTree() const { return _activeInTree; }
    bool IsDestroyPending() const { return _destroyPending; }

    // Adds a component. On an object active in a playing scene its OnCreated and OnEnabled run
    // before this returns; otherwise they wait for the object's first activation.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ComponentTypeOf<T>());
        return raw;
    }
    // Adds a component made by reflection (content loading, cloning).
    Component* Add(std::unique_ptr<Component> component, const TypeInfo& type);

    template <class T> T* Get() const;
    template <class T> std::vector<T*> GetAll() const;
    template <class T> T* FindInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    template <class T> T* FindInParents(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindAllInParents(bool includeInactive = false) const;

    Component* GetByType(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Runs the method of that name on every component of this object that registered it.
    // Returns how many ran; logs a warning when none did.
    int Call(std::string_view method, const MethodArg& arg = {});

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Application;
    friend class Component;
    friend class Transform;
    SceneObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> c, const TypeInfo& type);
    template <class T>
    static T* Cast(Component* c, const TypeInfo& type);
    // Recomputes the active-in-tree flag of this subtree, running callbacks for changes.
    void RefreshActive(bool parentActive);

public:
    // OnCreated / OnEnabled for the active part of a subtree built while its scene was suspended.
    void StartLifecycle();

private:

    Scene* _scene;
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInTree = false;
    bool _destroyPending = false;
    uint32_t _sceneIndex = 0;
    uint32_t _rootSlot = ~0u;  // in the scene's root list while a root
};

template <class T>
T* SceneObject::Cast(Component* c, const TypeInfo& type) {
    if (!c || !c->IsAlive()) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        const TypeInfo& actual = c->Type();
        if (&actual == &type) return static_cast<T*>(static_cast<Object*>(c));
        // Registered types answer from their base chain without a dynamic_cast.
        if (type.IsRegistered() && actual.ChainKnown())
            return actual.IsA(type) ? static_cast<T*>(static_cast<Object*>(c)) : nullptr;
    }
    // Interfaces that are not engine objects: only the language can tell.
    return dynamic_cast<T*>(c);
}

template <class T>
T* SceneObject::Get() const {
    const TypeInfo& type = TypeInfo::Of<T>();
    for (auto& c : _components)
        if (T* t = Cast<T>(c.get(), type)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
    std::vector<T*> out;
    const TypeInfo& type = TypeInfo::Of<T>();
    for (auto& c : _components)
        if (T* t = Cast<T>(c.get(), type)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInTree) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Transform* child : _transform->children())
        if (T* t = child->sceneObject().FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Go(const SceneObject& o, bool inactive, std::vector<T*>& out) {
            if (!inactive && !o._activeInTree) return;
            for (T* t : o.GetAll<T>()) out.push_back(t);
            for (Transform* child : o._transform->children()) Go(child->sceneObject(), inactive, out);
        }
    };
    Walk::Go(*this, includeInactive, out);
    return out;
}

template <class T>
T* SceneObject::FindInParents(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (!includeInactive && !o._activeInTree) continue;
        if (T* found = o.Get<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindAllInParents(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = _transform; t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (!includeInactive && !o._activeInTree) continue;
        for (T* found : o.GetAll<T>()) out.push_back(found);
    }
    return out;
}

// Component lookups forward to the scene object.
template <class T> T* Component::Get() const { return _object->Get<T>(); }
template <class T> std::vector<T*> Component::GetAll() const { return _object->GetAll<T>(); }
template <class T> T* Component::FindInChildren(bool i) const { return _object->FindInChildren<T>(i); }
template <class T> std::vector<T*> Component::FindAllInChildren(bool i) const { return _object->FindAllInChildren<T>(i); }
template <class T> T* Component::FindInParents(bool i) const { return _object->FindInParents<T>(i); }
template <class T> std::vector<T*> Component::FindAllInParents(bool i) const { return _object->FindAllInParents<T>(i); }

}  // namespace Engine
