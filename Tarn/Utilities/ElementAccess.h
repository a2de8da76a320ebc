#pragma once
// How the collection helpers read elements that may be empty: raw pointers (null, or an object
// already destroyed), engine handles, optionals. Other element types are never empty.
#include <optional>
#include <type_traits>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Tarn::Utilities::detail {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Engine::Ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The object an element points at, or null when it is empty.
template <class E>
auto Pointee(const E& e) {
    if constexpr (IsHandle<E>::value) {
        return e.Get();
    } else {
        static_assert(std::is_pointer_v<E>, "elements are pointers or handles");
        using T = std::remove_pointer_t<E>;
        if constexpr (std::is_base_of_v<Engine::Object, std::remove_cv_t<T>>) {
            return (e && e->IsAlive()) ? e : static_cast<E>(nullptr);
        } else {
            return e;
        }
    }
}

template <class E>
bool IsEmptyElement(const E& e) {
    if constexpr (IsHandle<E>::value || std::is_pointer_v<E>) {
        return Pointee(e) == nullptr;
    } else if constexpr (IsOptional<E>::value) {
        return !e.has_value();
    } else {
        return false;
    }
}

// The transform of a transform, component or scene object element; null when it is empty.
template <class E>
Engine::Transform* TransformOf(const E& e) {
    auto* p = Pointee(e);
    if (!p) return nullptr;
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
    if constexpr (std::is_same_v<T, Engine::Transform>) {
        return const_cast<Engine::Transform*>(p);
    } else {
        static_assert(std::is_base_of_v<Engine::Component, T> || std::is_same_v<T, Engine::SceneObject>,
                      "elements are transforms, components or scene objects");
        return &p->transform();
    }
}

}  // namespace Tarn::Utilities::detail
