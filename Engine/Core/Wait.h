#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

enum class WaitKind : uint8_t { NextFrame, GameTime, RealTime, Predicate, PhysicsStep };

// What a suspended routine or task waits for. Every wait lasts at least until the next frame.
struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;      // GameTime / RealTime: duration, turned into `until` on suspension
    double until = 0;
    uint64_t afterFrame = 0;  // resumes only on a later frame (or physics step)
    const std::function<bool()>* predicate = nullptr;
};

// Completes the wait request from the clocks at the moment of suspension.
void StampWait(WaitSpec& request);

// The awaitable behind Wait, WaitReal, NextFrame, NextPhysicsStep, Delay and Yield. The promise
// type of the awaiting coroutine decides which scheduler takes it.
struct WaitAwaiter {
    WaitSpec request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        StampWait(request);
        P::Suspend(h, request);
    }
    void await_resume() const noexcept {}
};

struct PredicateAwaiter {
    std::function<bool()> predicate;
    WaitSpec request;
    explicit PredicateAwaiter(std::function<bool()> p) : predicate(std::move(p)) {}
    PredicateAwaiter(PredicateAwaiter&& o) noexcept : predicate(std::move(o.predicate)), request(o.request) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        request.kind = WaitKind::Predicate;
        request.predicate = &predicate;
        StampWait(request);
        P::Suspend(h, request);
    }
    void await_resume() const noexcept {}
};

// Game time; 0 or less resumes on the next frame.
inline WaitAwaiter Wait(float seconds) { return {WaitSpec{WaitKind::GameTime, seconds}}; }
inline WaitAwaiter WaitReal(float seconds) { return {WaitSpec{WaitKind::RealTime, seconds}}; }
inline WaitAwaiter NextFrame() { return {WaitSpec{WaitKind::NextFrame}}; }
// Resumes right after the next physics step.
inline WaitAwaiter NextPhysicsStep() { return {WaitSpec{WaitKind::PhysicsStep}}; }
// Checked once per frame, from the next frame on.
inline PredicateAwaiter WaitFor(std::function<bool()> predicate) { return PredicateAwaiter(std::move(predicate)); }
// Task forms.
inline WaitAwaiter Delay(float seconds, bool realTime = false) {
    return {WaitSpec{realTime ? WaitKind::RealTime : WaitKind::GameTime, seconds}};
}
inline WaitAwaiter Yield() { return {WaitSpec{WaitKind::NextFrame}}; }

// Pooled storage of coroutine frames: starting one in steady play reuses freed blocks.
void* AllocateCoroutineFrame(size_t size);
void FreeCoroutineFrame(void* p, size_t size);

}  // namespace Engine
