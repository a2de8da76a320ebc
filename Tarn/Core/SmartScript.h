#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeInfo.h"

namespace Tarn::Utilities {

// Base of most framework components: typed lookups on the own object, its descendants, its
// ancestors or the whole scene. With canBeNull false an absent single result raises an error
// naming the type and the object; array lookups return an empty array instead.
class SmartScript : public Engine::Component {
public:
    template <class T>
    T* Get(bool canBeNull = true) const {
        return Single<T>(sceneObject().Get<T>(), canBeNull);
    }
    template <class T>
    std::vector<T*> Gets(bool /*canBeNull*/ = true) const {
        return sceneObject().GetAll<T>();
    }
    template <class T>
    T* ChildrenGet(bool canBeNull = true) const {
        return Single<T>(sceneObject().FindInChildren<T>(), canBeNull);
    }
    template <class T>
    std::vector<T*> ChildrenGets(bool /*canBeNull*/ = true) const {
        return sceneObject().FindAllInChildren<T>();
    }
    template <class T>
    T* ParentGet(bool canBeNull = true) const {
        return Single<T>(sceneObject().FindInParents<T>(), canBeNull);
    }
    template <class T>
    std::vector<T*> ParentGets(bool /*canBeNull*/ = true) const {
        return sceneObject().FindAllInParents<T>();
    }
    template <class T>
    T* Find(bool canBeNull = true) const {
        return Single<T>(Engine::Scene::FindFirst<T>(), canBeNull);
    }
    template <class T>
    std::vector<T*> Finds(bool /*canBeNull*/ = true) const {
        return Engine::Scene::FindAll<T>();
    }

protected:
    // Kept for subclasses that trace while being written; they print nothing.
    void Log(std::string_view) const {}
    void Log(int) const {}
    void Log(float) const {}
    void Log(std::string_view, int) const {}
    void Log(std::string_view, float) const {}

private:
    template <class T>
    T* Single(T* found, bool canBeNull) const {
        if (found || canBeNull) return found;
        throw Engine::Error("Single NOT found " + Engine::TypeInfo::Of<T>().fullName() + " for " + sceneObject().name() + "!");
    }
};

}  // namespace Tarn::Utilities
