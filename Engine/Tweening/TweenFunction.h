/*
 * Hides a callable's type behind two function pointers, one that calls it and one that destroys or
 * moves it. Assign chooses inline or heap storage at compile time and sets both pointers; MoveFrom
 * and Reset then work without knowing the type. The pointers are set and cleared together, and
 * null means empty.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine::Tweening {

// A move-only callable with inline storage, so that the callbacks, getters and setters of pooled
// tweens cost no allocation once the pools have grown. Callables larger than the buffer (rare)
// go to the heap.
template <class Sig>
class TweenFunction;

template <class R, class... A>
class TweenFunction<R(A...)> {
public:
    // On a 64-bit platform this holds a lambda with six pointer captures; a seventh sends it to
    // the heap.
    static constexpr size_t kInlineSize = 48;

    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}
    // Without the first condition a non-const TweenFunction would match this template better than
    // the deleted copy constructor.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TweenFunction> && std::is_invocable_r_v<R, F&, A...>)
    TweenFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    TweenFunction(TweenFunction&& o) noexcept { MoveFrom(o); }
    // Self-assignment must be skipped, as Reset would destroy the callable about to be moved.
    TweenFunction& operator=(TweenFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    TweenFunction(const TweenFunction&) = delete;
    TweenFunction& operator=(const TweenFunction&) = delete;
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    // The object must not be empty: _invoke is called without a test.
    R operator()(A... args) { return _invoke(Storage(), std::forward<A>(args)...); }

    void Reset() {
        if (_manage) _manage(Op::Destroy, Storage(), nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    enum class Op { Destroy, Move };

    // MoveFrom is noexcept, so a callable whose move may throw goes to the heap, where moving just
    // hands over a pointer.
    template <class F>
    static constexpr bool kFitsInline = sizeof(F) <= kInlineSize && alignof(F) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<F>;

    template <class F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        // A null function pointer leaves the object empty, so the bool test reports it.
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (!f) return;
        }
        if constexpr (kFitsInline<Fn>) {
            ::new (Storage()) Fn(std::forward<F>(f));
            _invoke = [](void* s, A... args) -> R { return (*static_cast<Fn*>(s))(std::forward<A>(args)...); };
            _manage = [](Op op, void* self, void* other) {
                if (op == Op::Destroy) {
                    static_cast<Fn*>(self)->~Fn();
                } else {
                    ::new (self) Fn(std::move(*static_cast<Fn*>(other)));
                    // MoveFrom clears the source's pointers, so no later Reset would destroy the
                    // moved-from callable.
                    static_cast<Fn*>(other)->~Fn();
                }
            };
        } else {
            Fn* heap = new Fn(std::forward<F>(f));
            ::new (Storage()) Fn*(heap);
            _invoke = [](void* s, A... args) -> R { return (**static_cast<Fn**>(s))(std::forward<A>(args)...); };
            _manage = [](Op op, void* self, void* other) {
                if (op == Op::Destroy) {
                    delete *static_cast<Fn**>(self);
                } else {
                    ::new (self) Fn*(*static_cast<Fn**>(other));
                }
            };
        }
    }

    // Expects this object to be empty; a callable still held would be overwritten without being
    // destroyed.
    void MoveFrom(TweenFunction& o) noexcept {
        if (!o._invoke) return;
        o._manage(Op::Move, Storage(), o.Storage());
        _invoke = o._invoke;
        _manage = o._manage;
        o._invoke = nullptr;
        o._manage = nullptr;
    }

    void* Storage() { return static_cast<void*>(_buffer); }

    alignas(std::max_align_t) unsigned char _buffer[kInlineSize];
    R (*_invoke)(void*, A...) = nullptr;
    void (*_manage)(Op, void*, void*) = nullptr;
};

}  // namespace Engine::Tweening
