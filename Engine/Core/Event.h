#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// A multicast event. Bindings run in subscription order; binding the same method twice means
// being called twice; removal takes away the last matching binding; raising walks a snapshot,
// so handlers may subscribe and unsubscribe freely. A binding to an Engine::Object is skipped
// and dropped once that object is destroyed. Exceptions from handlers reach the raiser.
template <class... Args>
class Event {
public:
    template <class C, class R>
    void Add(C* instance, R (C::*method)(Args...)) {
        Binding b = MakeKey(instance, method);
        b.call = [instance, method](Args... a) { (instance->*method)(a...); };
        Push(std::move(b));
    }
    template <class C, class R>
    void Remove(C* instance, R (C::*method)(Args...)) {
        RemoveLast(MakeKey(instance, method));
    }
    void Add(void (*fn)(Args...)) {
        Binding b;
        b.instance = reinterpret_cast<const void*>(fn);
        b.call = fn;
        Push(std::move(b));
    }
    void Remove(void (*fn)(Args...)) {
        Binding b;
        b.instance = reinterpret_cast<const void*>(fn);
        RemoveLast(b);
    }
    // A lambda identified by a key of the caller's choice (removal by the same key).
    void Add(const void* key, std::function<void(Args...)> fn) {
        Binding b;
        b.instance = key;
        b.keyed = true;
        b.call = std::move(fn);
        Push(std::move(b));
    }
    // As above, and the binding dies with the object.
    void Add(const Object* key, std::function<void(Args...)> fn) {
        Binding b;
        b.instance = key;
        b.keyed = true;
        if (key) b.guard = key->id();
        b.call = std::move(fn);
        Push(std::move(b));
    }
    void Remove(const void* key) {
        Binding b;
        b.instance = key;
        b.keyed = true;
        RemoveLast(b);
    }
    // Every binding of that instance, whatever the method.
    void RemoveAllOf(const void* instance) {
        if (!_list) return;
        Own();
        std::erase_if(*_list, [&](const Binding& b) { return b.instance == instance; });
    }
    void Clear() { _list.reset(); }

    void Raise(Args... args) const {
        if (!_list || _list->empty()) return;
        std::shared_ptr<const std::vector<Binding>> snapshot = _list;
        bool dead = false;
        for (const Binding& b : *snapshot) {
            if (b.guard.index != 0 && !ObjectTable::Resolve(b.guard)) {
                dead = true;
                continue;
            }
            b.call(args...);
        }
        if (dead) const_cast<Event*>(this)->DropDead();
    }
    void operator()(Args... args) const { Raise(args...); }

    // Live bindings.
    size_t Count() const {
        if (!_list) return 0;
        size_t n = 0;
        for (auto& b : *_list)
            if (b.guard.index == 0 || ObjectTable::Resolve(b.guard)) ++n;
        return n;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    struct Binding {
        const void* instance = nullptr;
        unsigned char method[16] = {};
        bool keyed = false;
        ObjectId guard;
        std::function<void(Args...)> call;
        bool SameKey(const Binding& o) const {
            return instance == o.instance && keyed == o.keyed && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };

    template <class C, class R>
    static Binding MakeKey(C* instance, R (C::*method)(Args...)) {
        static_assert(sizeof(method) <= 16, "member function pointers larger than 16 bytes");
        Binding b;
        b.instance = static_cast<const void*>(instance);
        std::memcpy(b.method, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) {
            if (instance) b.guard = instance->id();
        }
        return b;
    }
    // Copy on write: a raise in progress keeps its own snapshot.
    void Own() {
        if (!_list) {
            _list = std::make_shared<std::vector<Binding>>();
        } else if (_list.use_count() > 1) {
            _list = std::make_shared<std::vector<Binding>>(*_list);
        }
    }
    void Push(Binding b) {
        Own();
        _list->push_back(std::move(b));
    }
    void RemoveLast(const Binding& key) {
        if (!_list) return;
        for (size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].SameKey(key)) {
                Own();
                _list->erase(_list->begin() + std::ptrdiff_t(i));
                return;
            }
        }
    }
    void DropDead() {
        if (!_list) return;
        Own();
        std::erase_if(*_list, [](const Binding& b) { return b.guard.index != 0 && !ObjectTable::Resolve(b.guard); });
    }

    std::shared_ptr<std::vector<Binding>> _list;
};

}  // namespace Engine
