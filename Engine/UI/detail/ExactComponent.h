#pragma once
#include "Engine/Core/SceneObject.h"

namespace Engine {

// The component of exactly type T on the object (T must be final). The UI looks up its own
// final types on every pointer cast and layout step; comparing the type first beats Get<T>,
// which walks the base chain of every other component on the way.
template <class T>
T* ExactComponent(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    const TypeInfo& type = TypeInfo::Of<T>();
    for (auto& c : object.components())
        if (&c->Type() == &type && c->IsAlive()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace Engine
