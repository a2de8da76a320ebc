#pragma once
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn::Utilities {

// A component base with the lookups of SmartScript that remembers each result per component
// type, one map per lookup kind. An absent single result raises unless allowed; NoAlloc() and
// CanBeNull() change only the next lookup: NoAlloc().Get<T>() asks the engine again.
class SmartScriptAlloc : public Engine::Component {
public:
    template <class T>
    T* Get(bool canBeNull = false) {
        return Single<T>(_getCache, canBeNull, [this] { return sceneObject().Get<T>(); });
    }
    template <class T>
    std::vector<T*> Gets(bool canBeNull = false) {
        return Many<T>(_getsCache, canBeNull, [this] { return sceneObject().GetAll<T>(); });
    }
    template <class T>
    T* ParentGet(bool canBeNull = false) {
        return Single<T>(_parentGetCache, canBeNull, [this] { return sceneObject().FindInParents<T>(); });
    }
    template <class T>
    std::vector<T*> ParentGets(bool canBeNull = false) {
        return Many<T>(_parentGetsCache, canBeNull, [this] { return sceneObject().FindAllInParents<T>(); });
    }
    template <class T>
    T* ChildrenGet(bool canBeNull = false) {
        return Single<T>(_childrenGetCache, canBeNull, [this] { return sceneObject().FindInChildren<T>(); });
    }
    template <class T>
    std::vector<T*> ChildrenGets(bool canBeNull = false) {
        return Many<T>(_childrenGetsCache, canBeNull, [this] { return sceneObject().FindAllInChildren<T>(); });
    }
    template <class T>
    T* Find(bool canBeNull = false) {
        return Single<T>(_findCache, canBeNull, [] { return Engine::Scene::FindFirst<T>(); });
    }
    template <class T>
    std::vector<T*> Finds(bool canBeNull = false) {
        return Many<T>(_findsCache, canBeNull, [] { return Engine::Scene::FindAll<T>(); });
    }

    SmartScriptAlloc& NoAlloc() {
        _isAlloc = false;
        return *this;
    }
    SmartScriptAlloc& CanBeNull() {
        _canBeNull = true;
        return *this;
    }
    // The core settings allow caching and the next lookup has not been told to bypass it.
    bool IsAllocationEnabled() const;

private:
    using SingleCache = std::unordered_map<std::type_index, Engine::Ptr<Engine::Component>>;
    using ManyCache = std::unordered_map<std::type_index, std::vector<Engine::Ptr<Engine::Component>>>;

    void ResetOneShots() {
        _canBeNull = false;
        _isAlloc = true;
    }

    template <class T, class Search>
    T* Single(SingleCache& cache, bool canBeNull, Search search) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "lookups are of component types");
        const bool alloc = IsAllocationEnabled();
        if (alloc) {
            if (auto it = cache.find(typeid(T)); it != cache.end()) {
                ResetOneShots();
                // A cached component that has been destroyed since reads as null.
                return static_cast<T*>(it->second.Get());
            }
        }
        T* found = search();
        if (!found && !canBeNull && !_canBeNull) throw Engine::Error("Component was not found!");
        if (alloc) cache[typeid(T)] = Engine::Ptr<Engine::Component>(found);
        ResetOneShots();
        return found;
    }

    template <class T, class Search>
    std::vector<T*> Many(ManyCache& cache, bool /*canBeNull*/, Search search) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "lookups are of component types");
        const bool alloc = IsAllocationEnabled();
        if (alloc) {
            if (auto it = cache.find(typeid(T)); it != cache.end()) {
                ResetOneShots();
                std::vector<T*> out;
                out.reserve(it->second.size());
                for (const auto& p : it->second) out.push_back(static_cast<T*>(p.Get()));
                return out;
            }
        }
        // The engine always answers with an array (empty when nothing matches), which is never
        // an absent result.
        std::vector<T*> found = search();
        if (alloc) {
            auto& entry = cache[typeid(T)];
            entry.clear();
            for (T* t : found) entry.emplace_back(t);
        }
        ResetOneShots();
        return found;
    }

    SingleCache _getCache;
    ManyCache _getsCache;
    SingleCache _parentGetCache;
    ManyCache _parentGetsCache;
    SingleCache _childrenGetCache;
    ManyCache _childrenGetsCache;
    SingleCache _findCache;
    ManyCache _findsCache;
    bool _canBeNull = false;
    bool _isAlloc = true;
};

}  // namespace Tarn::Utilities
