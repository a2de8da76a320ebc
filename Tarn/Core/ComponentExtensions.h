#pragma once
#include <unordered_map>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/SceneObject.h"

// Process-wide lookup caches from a scene object to its component, one per component type.
// Found components are remembered; absent ones are asked for again next time. An entry whose
// component has been destroyed stays and answers that nothing is present.
class ComponentExtensions {
public:
    template <class T>
    struct ComponentsCache {
        // Keyed by the object's id, so a new object in a reused slot never meets an old entry.
        static inline std::unordered_map<Engine::ObjectId, Engine::Ptr<T>> components;
    };

    template <class T>
    static bool TryGetComponentCached(const Engine::SceneObject& object, T*& component) {
        component = Lookup<T>(object);
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponentCached(const Engine::Component& instance, T*& component) {
        return TryGetComponentCached<T>(instance.sceneObject(), component);
    }
    template <class T>
    static T* GetComponentCached(const Engine::SceneObject& object) {
        return Lookup<T>(object);
    }

private:
    template <class T>
    static T* Lookup(const Engine::SceneObject& object) {
        auto& map = ComponentsCache<T>::components;
        if (auto it = map.find(object.id()); it != map.end()) return it->second.Get();
        T* found = object.Get<T>();
        if (found) map.emplace(object.id(), Engine::Ptr<T>(found));
        return found;
    }
};
