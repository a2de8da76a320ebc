#pragma once
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "Engine/Core/Wait.h"

namespace Engine {

// An async task: starts at once, runs up to its first suspension and is resumed by the frame
// loop after the frame routines. Fire and forget, or co_await it from another task. An error
// that nobody awaits is logged as an unobserved task error: when a fire-and-forget task ends, or
// when the last Task of a finished one goes without having been awaited (a task that fails
// before its first suspension keeps its error for the task that awaits it straight away).
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        bool detached = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        static void* operator new(size_t n) { return AllocateCoroutineFrame(n); }
        static void operator delete(void* p, size_t n) { FreeCoroutineFrame(p, n); }
        static void Suspend(std::coroutine_handle<promise_type> h, const WaitSpec& request);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Drop();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Task() { Drop(); }

    bool IsDone() const { return !_h || _h.done(); }

    // Runs a callable that returns a Task, keeping the callable (and its captures) alive in the
    // task's own frame until it ends.
    template <class F>
        requires std::is_invocable_r_v<Task, F>
    static Task Run(F f) {
        return [](F fn) -> Task { co_await fn(); }(std::move(f));
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) {
            static_assert(std::is_same_v<P, promise_type>, "only tasks can await tasks; routines use WaitFor");
            h.promise().continuation = awaiting;
        }
        void await_resume() {
            if (h && h.promise().error) {
                auto e = std::exchange(h.promise().error, nullptr);
                std::rethrow_exception(e);
            }
        }
    };
    Awaiter operator co_await() & { return Awaiter{_h}; }
    Awaiter operator co_await() && { return Awaiter{_h}; }

private:
    void Drop() {
        if (!_h) return;
        if (_h.done()) {
            DropFinished(_h);
        } else {
            // Still running: the frame frees itself when the task ends, and nobody awaits it.
            _h.promise().detached = true;
            _h.promise().continuation = {};
        }
        _h = {};
    }
    // Logs an error nobody awaited, then frees the frame.
    static void DropFinished(Handle h) noexcept;
    Handle _h;
};

}  // namespace Engine
