/*
 * Turns C++ members into run-time descriptions that can be used without knowing the C++ type. A
 * type's Reflect calls a builder, which makes a FieldInfo for each member: a boxed member pointer,
 * a function that finds the member in an instance, and the ValueType shared by fields of the same
 * C++ type. A caller first gets the field's address, then passes it as void* to the functions of
 * the ValueType. Methods and validators are wrapped in a similar way, as functions that take an
 * Object and cast it back.
 */
#pragma once
// Value types of authored fields and the builder that types use in their static Reflect.
#include <array>
#include <concepts>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

enum class ValueKind {
    Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, ObjectRef, List, Record, LayerMask,
    Curve, Custom
};

struct EnumEntry {
    std::string name;
    int64_t value;
};

// Describes how a C++ field type is read, written, copied and walked; one instance per type.
struct ValueType {
    // The kind tells which of the function pointers below are set; those of other kinds stay null,
    // so test the kind before a call.
    ValueKind kind;
    std::string name;
    // Null when the type has no copy assignment.
    void (*copy)(void* dst, const void* src) = nullptr;

    // Int, Float, Enum
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;
    // Filled for Int alone; an Enum leaves both at 0, so they are no range for it.
    int64_t minInt = 0, maxInt = 0;

    // Enum: names registered with RegisterEnum, looked up by type.
    std::type_index enumType = typeid(void);
    const std::vector<EnumEntry>& EnumEntries() const;

    // ObjectRef: the referenced type and access to the handle.
    const TypeInfo& (*target)() = nullptr;
    ObjectId (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, ObjectId) = nullptr;

    // List
    const ValueType* (*element)() = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;  // null for fixed-size arrays
    // The index is not checked, and listResize can move the elements, so fetch the address again
    // after a resize.
    void* (*listAt)(void*, size_t) = nullptr;

    // Record: a plain struct with its own fields.
    const std::vector<FieldInfo>* (*recordFields)() = nullptr;

    // Custom: the owning module converts the value itself.
    void (*fromJson)(const nlohmann::json&, void* dst) = nullptr;  // throws ContentError text
    void (*toJson)(const void* src, nlohmann::json& out) = nullptr;
};

// "number", "switch", "text", "object reference", ... : the kind of value as authors write it.
const char* KindName(ValueKind kind);

void RegisterEnum(std::type_index type, std::vector<EnumEntry> entries);
template <class E>
void RegisterEnum(std::vector<EnumEntry> entries) {
    RegisterEnum(std::type_index(typeid(E)), std::move(entries));
}

// A field type converted by its own module (an ease, a sound clip description, ...).
// Specialise with: static constexpr const char* name; static void FromJson(const json&, T&);
// static void ToJson(const T&, json&).
template <class T>
struct CustomValue;

template <class R>
class RecordBuilder;
// Declared early because the templates need one another: MakeField asks for a ValueType, and the
// ValueType of a record leads back to MakeField through RecordBuilder.
template <class T>
const ValueType& ValueTypeOf();

namespace detail {
template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<Ptr<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using element = T;
};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {
    using element = T;
    static constexpr size_t size = N;
};
// A Reflect must accept RecordBuilder<T>& to count, so a class whose Reflect takes just a
// TypeBuilder<T>& is no record.
template <class T>
concept HasRecordReflect = requires(RecordBuilder<T>& b) { T::Reflect(b); };
// The primary CustomValue has no definition, so naming its member fails and the concept is false
// until a specialisation is seen. The specialisation must come before the first reflected field of
// type T.
template <class T>
concept HasCustomValue = requires { CustomValue<T>::name; };

template <class T>
const TypeInfo& TargetOf() {
    return TypeInfo::Of<T>();
}

template <class T>
ValueType MakeValueType();

// When C derives from Object, instance must have been an Object* before it became void*; otherwise
// it must have been a C*. The way back goes through Object so that static_cast can adjust the
// address when Object does not sit at the start of C.
template <class C, class F>
void* MemberAddress(void* instance, const void* member) {
    auto m = *static_cast<F C::* const*>(member);
    C* self;
    if constexpr (std::is_base_of_v<Object, C>) {
        self = static_cast<C*>(static_cast<Object*>(instance));
    } else {
        self = static_cast<C*>(instance);
    }
    return &(self->*m);
}

// C is the class that declares the member, which can be a base of the reflected type: if D
// inherits x from B, &D::x has type F B::*.
template <class C, class F>
FieldInfo MakeField(std::string name, F C::*member, std::string description) {
    FieldInfo f;
    f.name = std::move(name);
    f.description = std::move(description);
    f.type = &ValueTypeOf<F>();
    f.address = &MemberAddress<C, F>;
    // A pointer to member does not convert to void*, so it is boxed here and MemberAddress
    // receives the address of the box.
    f.member = std::make_shared<F C::*>(member);
    return f;
}
}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    // Built on the first call and then kept, so fields can hold its address.
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

// Fields of a plain record (a struct that is not an Object).
template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : _fields(fields) {}
    // `description`: one line saying what the field means, shown to authors.
    template <class F, class C>
    RecordBuilder& Field(std::string name, F C::*member, std::string description = {}) {
        static_assert(std::is_base_of_v<C, R>);
        _fields.push_back(detail::MakeField<C, F>(std::move(name), member, std::move(description)));
        return *this;
    }

private:
    std::vector<FieldInfo>& _fields;
};

template <class R>
const std::vector<FieldInfo>* RecordFieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        RecordBuilder<R> b(f);
        R::Reflect(b);
        return f;
    }();
    return &fields;
}

namespace detail {
template <class T>
ValueType MakeValueType() {
    ValueType v{};
    if constexpr (std::is_copy_assignable_v<T>) {
        v.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    }
    // The first match wins. bool must precede the integral branch because it is an integral type
    // too, and a type with both a CustomValue and a record Reflect becomes Custom.
    if constexpr (std::is_same_v<T, bool>) {
        v.kind = ValueKind::Bool;
        v.name = "bool";
    } else if constexpr (std::is_enum_v<T>) {
        v.kind = ValueKind::Enum;
        v.name = DottedName(typeid(T));
        v.enumType = typeid(T);
        v.getInt = [](const void* p) { return int64_t(*static_cast<const T*>(p)); };
        v.setInt = [](void* p, int64_t x) { *static_cast<T*>(p) = T(x); };
    } else if constexpr (std::is_integral_v<T>) {
        v.kind = ValueKind::Int;
        v.name = std::is_signed_v<T> ? "int" + std::to_string(sizeof(T) * 8) : "uint" + std::to_string(sizeof(T) * 8);
        // The limits are for the caller to test, as setInt converts without a check: for uint8_t
        // they are 0 and 255, and setInt with 300 would store 44.
        v.minInt = int64_t(std::numeric_limits<T>::min());
        // An unsigned 64-bit maximum does not fit in int64_t, so that range stops at INT64_MAX.
        v.maxInt = sizeof(T) >= 8 && !std::is_signed_v<T> ? INT64_MAX : int64_t(std::numeric_limits<T>::max());
        v.getInt = [](const void* p) { return int64_t(*static_cast<const T*>(p)); };
        v.setInt = [](void* p, int64_t x) { *static_cast<T*>(p) = T(x); };
    } else if constexpr (std::is_floating_point_v<T>) {
        v.kind = ValueKind::Float;
        v.name = sizeof(T) == 4 ? "float" : "double";
        v.getFloat = [](const void* p) { return double(*static_cast<const T*>(p)); };
        v.setFloat = [](void* p, double x) { *static_cast<T*>(p) = T(x); };
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.kind = ValueKind::String;
        v.name = "text";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        v.kind = ValueKind::Vec2;
        v.name = "Vec2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        v.kind = ValueKind::Vec3;
        v.name = "Vec3";
    } else if constexpr (std::is_same_v<T, Quat>) {
        v.kind = ValueKind::Quat;
        v.name = "Quat";
    } else if constexpr (std::is_same_v<T, Color>) {
        v.kind = ValueKind::Color;
        v.name = "Color";
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        v.kind = ValueKind::LayerMask;
        v.name = "LayerMask";
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        v.kind = ValueKind::Curve;
        v.name = "AnimationCurve";
    } else if constexpr (IsPtr<T>::value) {
        using Target = typename IsPtr<T>::target;
        v.kind = ValueKind::ObjectRef;
        v.name = "Ptr<" + DottedName(typeid(Target)) + ">";
        v.target = &TargetOf<Target>;
        v.getRef = [](const void* p) { return static_cast<const T*>(p)->id(); };
        // The id is resolved first, so the field takes the id of the object found now, not a copy
        // of the number passed in; a dead id reaches ObjectCast as null.
        v.setRef = [](void* p, ObjectId id) {
            *static_cast<T*>(p) = T(ObjectCast<Target>(ObjectTable::Resolve(id)));
        };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::element;
        v.kind = ValueKind::List;
        v.element = [] { return &ValueTypeOf<E>(); };
        // Names nest: std::vector<std::array<float, 3>> becomes List<Array<float>>.
        v.name = "List<" + ValueTypeOf<E>().name + ">";
        v.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
        v.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        v.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (IsArray<T>::value) {
        using E = typename IsArray<T>::element;
        v.kind = ValueKind::List;
        v.element = [] { return &ValueTypeOf<E>(); };
        v.name = "Array<" + ValueTypeOf<E>().name + ">";
        v.listSize = [](const void*) { return IsArray<T>::size; };
        v.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (HasCustomValue<T>) {
        v.kind = ValueKind::Custom;
        v.name = CustomValue<T>::name;
        v.fromJson = [](const nlohmann::json& j, void* d) { CustomValue<T>::FromJson(j, *static_cast<T*>(d)); };
        v.toJson = [](const void* s, nlohmann::json& j) { CustomValue<T>::ToJson(*static_cast<const T*>(s), j); };
    } else if constexpr (HasRecordReflect<T>) {
        v.kind = ValueKind::Record;
        v.name = DottedName(typeid(T));
        // Stores the function without calling it. A record that holds a list of its own type needs
        // this: RecordFieldsOf<R> is still initialising its static when it asks for the ValueType
        // of R, and a call here would enter it again.
        v.recordFields = &RecordFieldsOf<T>;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated.
        static_assert(sizeof(T) == 0, "This field type cannot be reflected: give it a static Reflect(RecordBuilder<T>&) or a CustomValue<T> specialisation");
    }
    return v;
}
}  // namespace detail

// Used inside a type's static Reflect(TypeBuilder<T>&).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // The dotted name used in content and texts, when it differs from the C++ name.
    TypeBuilder& FullName(std::string name) {
        _info.SetFullName(std::move(name));
        return *this;
    }

    // `description`: one line saying what the field means, shown by `armada --list-types`.
    template <class F, class C>
    TypeBuilder& Field(std::string name, F C::*member, std::string description = {}) {
        static_assert(std::is_base_of_v<C, T>);
        _info._fields.push_back(detail::MakeField<C, F>(std::move(name), member, std::move(description)));
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*fn)()) {
        // fn is captured by value and called later on the object passed in. Its return value is
        // dropped, and the argument is unused, as ArgKind::None tells the caller.
        return AddMethod(std::move(name), ArgKind::None, false,
                         [fn](Object* self, const MethodArg&) { (Self<C>(self)->*fn)(); });
    }
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*fn)() const) {
        return AddMethod(std::move(name), ArgKind::None, false,
                         [fn](Object* self, const MethodArg&) { (Self<C>(self)->*fn)(); });
    }
    template <class R, class C, class A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Arg is A without const and reference, so a method taking const std::string& is recorded
        // as String and gets a string unpacked for the call.
        return AddMethod(std::move(name), KindOf<Arg>(), false, [fn](Object* self, const MethodArg& a) {
            (Self<C>(self)->*fn)(Unpack<Arg>(a));
        });
    }
    template <class R>
    TypeBuilder& StaticMethod(std::string name, R (*fn)()) {
        // The object pointer is ignored for a static method, so null will do.
        return AddMethod(std::move(name), ArgKind::None, true, [fn](Object*, const MethodArg&) { fn(); });
    }
    template <class R, class A>
    TypeBuilder& StaticMethod(std::string name, R (*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return AddMethod(std::move(name), KindOf<Arg>(), true,
                         [fn](Object*, const MethodArg& a) { fn(Unpack<Arg>(a)); });
    }

    // Runs on every instance when the content checker walks the content.
    TypeBuilder& Validate(std::function<void(const T&, std::vector<std::string>&)> check) {
        // The cast is unchecked: validators of T must run only on objects that are a T.
        _info._validators.push_back([check](const Object& o, std::vector<std::string>& problems) {
            check(static_cast<const T&>(o), problems);
        });
        return *this;
    }

private:
    template <class C>
    static C* Self(Object* o) {
        return static_cast<C*>(o);
    }
    // Must agree with Unpack, because the kind recorded here tells the caller which alternative
    // Unpack will read. Enums count as Int and double as Float. A type such as Vec3 falls through
    // to Object here and is then stopped by the static_assert in Unpack.
    template <class A>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<A>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) return ArgKind::String;
        else return ArgKind::Object;
    }
    // Integers travel as int and floating-point values as float, so an int64_t parameter is
    // limited to the int range and a double to float precision. A std::string_view points into the
    // argument itself, so the called method must not keep it after the call.
    template <class A>
    static A Unpack(const MethodArg& a) {
        if constexpr (std::is_same_v<A, bool>) return std::get<bool>(a);
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return A(std::get<int>(a));
        else if constexpr (std::is_floating_point_v<A>) return A(std::get<float>(a));
        else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) return std::get<std::string>(a);
        else if constexpr (std::is_pointer_v<A>) return ObjectCast<std::remove_pointer_t<A>>(std::get<Ptr<Object>>(a).Get());
        else if constexpr (detail::IsPtr<A>::value) return A(ObjectCast<typename detail::IsPtr<A>::target>(std::get<Ptr<Object>>(a).Get()));
        else static_assert(sizeof(A) == 0, "unsupported argument type for a method called by name");
    }
    TypeBuilder& AddMethod(std::string name, ArgKind kind, bool isStatic,
                           std::function<void(Object*, const MethodArg&)> invoke) {
        _info._methods.push_back(MethodInfo{std::move(name), kind, isStatic, std::move(invoke)});
        return *this;
    }

    TypeInfo& _info;
};

}  // namespace Engine
