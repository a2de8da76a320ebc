/*
 * Stores an object id instead of a pointer and asks ObjectTable for the object each time it is
 * needed. Get gives the object or null, Checked turns null into a NullHandleError for * and ->,
 * and the hashes at the end let handles and ids serve as keys in unordered containers.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <type_traits>

#include "Engine/Core/Error.h"
#include "Engine/Core/Object.h"

namespace Engine {

[[noreturn]] void ThrowNullHandle(const std::type_info& type);

// A weak, generation-checked handle to an object. A handle to a destroyed object equals nullptr;
// dereferencing it throws NullHandleError.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) {
        if (object) _id = AsObject(object)->id();
    }
    // Goes through the object, not the id: a handle whose object is gone converts to an empty
    // handle with id {0, 0}.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(const Ptr<U>& other) : Ptr(other.Get()) {}

    T* Get() const {
        Object* o = ObjectTable::Resolve(_id);
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            // T can be an interface that does not derive from Object, which needs a run-time cast;
            // a type mismatch gives null.
            return dynamic_cast<T*>(o);
        }
    }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    ObjectId id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ptr& a, std::nullptr_t) { return a.Get() == nullptr; }
    // Compares ids, not objects: a dead handle and an empty one both equal nullptr, yet differ
    // from each other.
    friend bool operator==(const Ptr& a, const Ptr& b) { return a._id == b._id; }
    friend bool operator==(const Ptr& a, const T* b) { return a.Get() == b; }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
    T* Checked() const {
        T* p = Get();
        if (!p) ThrowNullHandle(typeid(T));
        return p;
    }
    ObjectId _id;
};

// True when the object is present and not destroyed; the usual test for raw pointers held for a call.
template <class T>
bool IsAlive(const T* p) {
    return p && p->IsAlive();
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ptr<T>> {
    size_t operator()(const Engine::Ptr<T>& p) const noexcept {
        // Index 3 with generation 2 gives 0x300000002 where size_t has 64 bits.
        return (size_t(p.id().index) << 32) ^ p.id().generation;
    }
};

template <>
struct std::hash<Engine::ObjectId> {
    size_t operator()(const Engine::ObjectId& id) const noexcept {
        return (size_t(id.index) << 32) ^ id.generation;
    }
};
