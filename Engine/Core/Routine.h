#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "Engine/Core/Wait.h"

namespace Engine {

// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
    bool IsRunning() const;
};

// A frame routine: `Routine Walk() { co_await Wait(0.5f); ... }`, started with
// Component::StartRoutine, resumed by the frame loop after OnFrame. A routine may co_await
// another Routine, which then runs nested in the same slot.
class Routine {
public:
    struct promise_type {
        uint32_t slot = 0;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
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

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() { return std::exchange(_h, {}); }
    bool IsValid() const { return bool(_h); }

    // Awaiting a routine runs it nested; its error passes to the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
        ~NestedAwaiter() {
            if (child) child.destroy();
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    Handle _h;
};

}  // namespace Engine
