#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeInfo.h"

namespace Tarn::Utilities {

// Finds the one scene-wide instance of a service component, creating it on a fresh scene object
// of the active scene when there is none (unless the core settings turn that off).
class LazySugar {
public:
    template <class T>
    static T* FindLazy() {
        std::vector<T*> all = Engine::Scene::FindAll<T>();
        if (all.size() > 1) ReportDuplicates();
        if (!all.empty()) return all.front();
        if (!RuntimeCreationEnabled()) return nullptr;
        return CreateHolder(Engine::TypeInfo::Of<T>().name()).template Add<T>();
    }
    // The target is not used; the overload exists for callers that have one at hand.
    template <class T>
    static T* FindLazy(const Engine::Component* /*target*/) {
        return FindLazy<T>();
    }

private:
    static void ReportDuplicates();
    static bool RuntimeCreationEnabled();
    static Engine::SceneObject& CreateHolder(const std::string& typeName);
};

}  // namespace Tarn::Utilities
