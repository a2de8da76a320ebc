#pragma once
// Included by the .cpp of each registered type: ENGINE_REGISTER(Type, Base) records the type's
// names, base, factory, callbacks and its static Reflect(TypeBuilder<Type>&), when it has one.
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

template <class T>
concept HasTypeReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T, class Base>
bool RegisterType() {
    TypeInfo& info = TypeInfo::Of<T>();
    if (info.IsRegistered()) return true;
    if constexpr (!std::is_same_v<T, Base>) info._base = &TypeInfo::Of<Base>();
    if constexpr (std::is_base_of_v<Component, T>) ComponentTypeOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && std::is_base_of_v<Object, T>) {
        info.SetFactory([]() -> std::unique_ptr<Object> { return std::make_unique<T>(); });
    }
    if constexpr (HasTypeReflect<T>) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    info.MarkRegistered();
    return true;
}

}  // namespace Engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER(Type, Base) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) = ::Engine::RegisterType<Type, Base>();
