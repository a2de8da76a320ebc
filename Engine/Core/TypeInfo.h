#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Core/FrameCallbacks.h"
#include "Engine/Core/Ptr.h"

namespace Engine {

class Object;
class Component;
class TypeInfo;
struct ValueType;

// Bits of the engine callbacks a component type overrides; the application registers a
// component only for the kinds whose bit is set.
enum CallbackBit : uint32_t {
    kOnFrame = 1u << 0,
    kOnLateFrame = 1u << 1,
    kOnPhysicsStep = 1u << 2,
    kOnQuit = 1u << 3,
    kOnFirstFrame = 1u << 4,
    kOnCollisionBegin = 1u << 5,
    kOnCollisionEnd = 1u << 6,
    kOnTriggerBegin = 1u << 7,
    kOnTriggerEnd = 1u << 8,
    kOnPointerDown = 1u << 9,
    kOnPointerUp = 1u << 10,
    kOnPointerClick = 1u << 11,
    kOnPointerEnter = 1u << 12,
    kOnPointerExit = 1u << 13,
    kOnDragBegin = 1u << 14,
    kOnDrag = 1u << 15,
    kOnDragEnd = 1u << 16,
    kAllCallbacks = 0xffffffffu,
};

// The argument of a method called by name: none, integer, float, boolean, text or an object.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ptr<Object>>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isStatic = false;
    // self is null for static methods. The argument has already been converted to `arg`.
    std::function<void(Object* self, const MethodArg& arg)> invoke;
};

// One authored field of a type: a name, a value type and a way from an instance to the value.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::string description;  // one line for authors (--list-types); may be empty
    void* (*address)(void* instance, const void* member) = nullptr;
    std::shared_ptr<const void> member;  // the member pointer, type-erased
    void* Address(void* instance) const { return address(instance, member.get()); }
    const void* Address(const void* instance) const {
        return address(const_cast<void*>(instance), member.get());
    }
};

// What the engine knows about a type: names, base, factory, callbacks, methods and fields.
// Every Object subclass has one (made on first use); registered types add their reflection data.
class TypeInfo {
public:
    const std::string& name() const { return _name; }          // "GameStateMachine"
    const std::string& fullName() const { return _fullName; }  // "Tarn.Core.GameStateMachine"
    const TypeInfo* base() const { return _base; }
    std::type_index typeIndex() const { return _index; }
    bool IsA(const TypeInfo& other) const;
    // Every type from this one up the base chain is registered, so IsA answers exactly.
    bool ChainKnown() const {
        if (_chainKnown < 0) {
            bool known = true;
            for (const TypeInfo* t = this; t; t = t->_base) known = known && t->_registered;
            _chainKnown = known ? 1 : 0;
        }
        return _chainKnown == 1;
    }
    bool IsRegistered() const { return _registered; }
    bool IsComponent() const { return _isComponent; }

    // Creates a default instance; null for abstract or non-default-constructible types.
    std::unique_ptr<Object> Create() const { return _factory ? _factory() : nullptr; }
    bool CanCreate() const { return _factory != nullptr; }

    uint32_t callbacks() const { return _callbacks; }
    // Direct (non-virtual) callers of OnFrame, OnLateFrame, OnPhysicsStep and OnQuit for this
    // exact type, so the frame walks need not touch each component to find its vtable.
    using Thunk = void (*)(Component*);
    Thunk thunk(int kind) const { return _thunks[kind]; }
    void SetThunks(Thunk frame, Thunk late, Thunk physics, Thunk quit) {
        _thunks[kFrameList] = frame;
        _thunks[kLateFrameList] = late;
        _thunks[kPhysicsStepList] = physics;
        _thunks[kQuitList] = quit;
    }

    // Searches this type, then its bases.
    const MethodInfo* FindMethod(std::string_view name) const;
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return _methods; }
    const std::vector<FieldInfo>& fields() const { return _fields; }
    // Every field of the type and its bases, base fields first (computed once, after
    // registration is over).
    const std::vector<const FieldInfo*>& AllFields() const;

    using Validator = std::function<void(const Object&, std::vector<std::string>& problems)>;
    const std::vector<Validator>& validators() const { return _validators; }

    template <class T>
    static TypeInfo& Of();
    static TypeInfo& ForTypeid(const std::type_info& type);
    // By full dotted name, or by simple name when that is unambiguous. Registered types only.
    static TypeInfo* Find(std::string_view name);
    static std::vector<TypeInfo*> AllRegistered();

    // Sets the dotted name used in texts and content (for names that are not legal in C++).
    void SetFullName(std::string fullName);

private:
    template <class T>
    friend class TypeBuilder;
    template <class T, class Base>
    friend bool RegisterType();
    friend class Object;
    explicit TypeInfo(const std::type_info& type);
    void MarkRegistered();

    std::type_index _index;
    std::string _name;
    std::string _fullName;
    const TypeInfo* _base = nullptr;
    bool _registered = false;
    mutable int8_t _chainKnown = -1;
    bool _isComponent = false;
    bool _callbacksKnown = false;
    uint32_t _callbacks = kAllCallbacks;
    Thunk _thunks[kFrameListCount] = {};
    std::unique_ptr<Object> (*_factory)() = nullptr;
    std::vector<MethodInfo> _methods;
    std::vector<FieldInfo> _fields;
    std::vector<Validator> _validators;
    mutable std::vector<const FieldInfo*> _allFields;
    mutable bool _allFieldsKnown = false;

public:
    // Used by the template helpers below; not for general use.
    void SetCallbacks(uint32_t mask) {
        _callbacks = mask;
        _callbacksKnown = true;
    }
    bool CallbacksKnown() const { return _callbacksKnown; }
    void SetFactory(std::unique_ptr<Object> (*factory)()) { _factory = factory; }
    void SetIsComponent(bool v) { _isComponent = v; }
};

template <class T>
TypeInfo& TypeInfo::Of() {
    static TypeInfo& info = ForTypeid(typeid(T));
    return info;
}

// `o` as a T, or null when it is none. Registered types answer from their base chain (a few
// pointer compares); interfaces and types outside the registry ask the language.
template <class T>
T* ObjectCast(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else if constexpr (std::is_base_of_v<Object, T>) {
        const TypeInfo& type = TypeInfo::Of<T>();
        const TypeInfo& actual = o->Type();
        if (&actual == &type) return static_cast<T*>(o);
        if (type.IsRegistered() && actual.ChainKnown()) return actual.IsA(type) ? static_cast<T*>(o) : nullptr;
        return dynamic_cast<T*>(o);
    } else {
        return dynamic_cast<T*>(o);
    }
}

// Turns "Tarn::Core::WinState" into "Tarn.Core.WinState" (template arguments kept as they are).
std::string DottedName(const std::type_info& type);

}  // namespace Engine
