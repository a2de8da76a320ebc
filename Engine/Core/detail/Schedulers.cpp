#include "Engine/Core/detail/Schedulers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/detail/TimeState.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

// ---- coroutine frame pool -------------------------------------------------------------------

namespace {
constexpr size_t kClassCount = 7;  // 64 .. 4096 bytes
struct FreeBlock {
    FreeBlock* next;
};
struct FramePool {
    std::array<FreeBlock*, kClassCount> heads{};
    ~FramePool() {
        for (auto* h : heads)
            while (h) {
                FreeBlock* n = h->next;
                std::free(h);
                h = n;
            }
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
int ClassOf(size_t size) {
    size_t cap = 64;
    for (size_t i = 0; i < kClassCount; ++i, cap <<= 1)
        if (size <= cap) return int(i);
    return -1;
}
}  // namespace

void* AllocateCoroutineFrame(size_t size) {
    int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    auto& head = Pool().heads[c];
    if (head) {
        FreeBlock* b = head;
        head = b->next;
        return b;
    }
    void* p = std::malloc(size_t(64) << c);
    if (!p) throw std::bad_alloc();
    return p;
}

void FreeCoroutineFrame(void* p, size_t size) {
    int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = Pool().heads[c];
    Pool().heads[c] = b;
}

void StampWait(WaitSpec& request) {
    auto& clock = detail::Clock();
    request.afterFrame = request.kind == WaitKind::PhysicsStep ? clock.physicsSteps : clock.frame;
    if (request.kind == WaitKind::GameTime) request.until = (clock.inPhysicsStep ? clock.physicsNow : clock.now) + request.seconds;
    if (request.kind == WaitKind::RealTime) request.until = clock.realNow + request.seconds;
}

// ---- routines ---------------------------------------------------------------------------------

namespace {
RoutineScheduler& Routines() { return Application::Current().routines(); }

// Which resume pass asks. Routines have a frame pass and a physics pass; tasks resume in the
// frame pass only, so there a physics-step wait is over once the frame count passes its stamp.
enum class ResumePass { Frame, Physics, TaskFrame };

// Whether a wait is over for this pass: the one rule for routines and tasks. A wait predicate
// runs here and may throw; each caller decides what that means for its coroutine.
bool WaitIsOver(const WaitSpec& wait, ResumePass pass) {
    const auto& clock = detail::Clock();
    if (pass == ResumePass::Physics) return wait.kind == WaitKind::PhysicsStep && clock.physicsSteps > wait.afterFrame;
    if (clock.frame <= wait.afterFrame) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return clock.now + detail::kTimeSlack >= wait.until;
        case WaitKind::RealTime: return clock.realNow + detail::kTimeSlack >= wait.until;
        case WaitKind::Predicate: return !wait.predicate || (*wait.predicate)();
        case WaitKind::PhysicsStep: return pass == ResumePass::TaskFrame;
    }
    return false;
}
}  // namespace

void Routine::promise_type::Suspend(std::coroutine_handle<promise_type> h, const WaitSpec& request) {
    Routines().SetWait(h.promise().slot, h, request);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto parent = h.promise().parent;
    if (parent) {
        Routines().SetCurrent(h.promise().slot, parent);
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    child.promise().slot = parent.promise().slot;
    child.promise().parent = parent;
    Routines().SetCurrent(parent.promise().slot, child);
    return child;
}

bool RoutineHandle::IsRunning() const {
    return Application::Exists() && Application::Current().routines().IsRunning(*this);
}

RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i <= _slots.Count(); ++i)
        if (_slots.IsLive(i) && _slots[i].root) _slots[i].root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint32_t index = _slots.Acquire();
    Slot& s = _slots[index];
    s.root = h;
    s.current = h;
    s.owner = &owner;
    s.stopRequested = false;
    s.wait = {};
    h.promise().slot = index;
    _order.push_back(index);
    const RoutineHandle handle{index, _slots.Generation(index)};
    Step(index);
    return handle;
}

void RoutineScheduler::Step(uint32_t index) {
    Slot& s = _slots[index];
    s.running = true;
    s.current.resume();
    Slot& after = _slots[index];  // the pool may have grown meanwhile
    after.running = false;
    if (after.root.done() || after.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
    if (!_slots.IsLive(index)) return;
    Slot& s = _slots[index];
    if (s.root.done() && s.root.promise().error)
        Log::StoredException("Routine of " + Text::Of(static_cast<const Object*>(s.owner)), s.root.promise().error);
    Routine::Handle root = s.root;
    Component* owner = s.owner;
    s.root = {};
    s.current = {};
    s.owner = nullptr;
    _slots.Release(index);
    ++_dead;
    if (owner && owner->_routineCount > 0) --owner->_routineCount;
    root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& s = _slots[handle.index];
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Finish(handle.index);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner._routineCount == 0) return;
    for (uint32_t i = 1; i <= _slots.Count(); ++i) {
        Slot& s = _slots[i];
        if (!_slots.IsLive(i) || s.owner != &owner) continue;
        if (s.running) {
            s.stopRequested = true;
        } else {
            Finish(i);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Slot* s = _slots.Resolve(h.index, h.generation);
    return s && !s->stopRequested;
}

void RoutineScheduler::SetWait(uint32_t slot, Routine::Handle current, const WaitSpec& request) {
    Slot& s = _slots[slot];
    s.current = current;
    s.wait = request;
}

void RoutineScheduler::SetCurrent(uint32_t slot, Routine::Handle current) { _slots[slot].current = current; }

void RoutineScheduler::Resume(bool physics) {
    const ResumePass pass = physics ? ResumePass::Physics : ResumePass::Frame;
    const size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = _order[i];
        Slot& s = _slots[index];
        if (!_slots.IsLive(index) || s.running) continue;
        bool ready = false;
        // A wait condition that throws ends its routine.
        if (!Guarded([&] { return "Wait condition of a routine of " + Text::Of(static_cast<const Object*>(s.owner)); },
                     [&] { ready = WaitIsOver(s.wait, pass); })) {
            Finish(index);
            continue;
        }
        if (ready) Step(index);
    }
    if (_dead > 0) DropFinished();
}

// Drops the entries of finished routines from the resume order in place, keeping start order.
// A slot reused meanwhile may stand twice; its first place is kept (the pass number marks it, so
// no second pass clears marks).
void RoutineScheduler::DropFinished() {
    if (++_compactions == 0) {
        // The pass numbers wrapped: no mark may look current.
        for (uint32_t i = 1; i <= _slots.Count(); ++i) _slots[i].keptInPass = 0;
        _compactions = 1;
    }
    const uint32_t pass = _compactions;
    size_t out = 0;
    for (const uint32_t index : _order) {
        Slot& s = _slots[index];
        if (!_slots.IsLive(index) || s.keptInPass == pass) continue;
        s.keptInPass = pass;
        _order[out++] = index;
    }
    _order.resize(out);
    _dead = 0;
}

void RoutineScheduler::ResumeFrame() { Resume(false); }
void RoutineScheduler::ResumePhysics() { Resume(true); }

// ---- tasks ------------------------------------------------------------------------------------

void Task::promise_type::Suspend(std::coroutine_handle<promise_type> h, const WaitSpec& request) {
    Application::Current().tasks().Add(h, request);
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    // Nobody awaits it yet: a Task still holding it may be awaited next (its error then reaches
    // the awaiting task), so only a detached task reports and frees itself here.
    if (p.detached) DropFinished(h);
    return std::noop_coroutine();
}

void Task::DropFinished(Handle h) noexcept {
    auto& p = h.promise();
    if (p.error) {
        Log::StoredException("Unobserved task error", p.error);
        p.error = nullptr;
    }
    h.destroy();
}

TaskScheduler::~TaskScheduler() {
    // Frames of unfinished tasks are released; whoever awaited them is gone too.
    for (auto& p : _pending) p.handle.destroy();
}

void TaskScheduler::Add(std::coroutine_handle<> h, const WaitSpec& request) { _pending.push_back({h, request}); }

void TaskScheduler::ResumeFrame() {
    _ready.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _pending.size(); ++i) {
        Pending& p = _pending[i];
        bool ready = false;
        // A wait condition that throws lets its task go on (and meet the failure itself).
        if (!Guarded("Wait condition of a task", [&] { ready = WaitIsOver(p.wait, ResumePass::TaskFrame); })) ready = true;
        if (ready) {
            _ready.push_back(p);
        } else {
            _pending[kept++] = p;
        }
    }
    _pending.resize(kept);
    // Resuming may add new waits, which wait for a later frame.
    for (auto& p : _ready) p.handle.resume();
    _ready.clear();
}

// ---- scheduled calls ----------------------------------------------------------------------------

void CallScheduler::Schedule(Component& owner, const MethodInfo& method, double due, double rate) {
    _calls.push_back({owner.id(), &method, due, rate, _sequence++});
    ++owner._scheduledCount;
}

void CallScheduler::Cancel(Component& owner, std::string_view method) {
    if (owner._scheduledCount == 0) return;
    std::erase_if(_calls, [&](const Call& c) {
        bool match = c.owner == owner.id() && (method.empty() || c.method->name == method);
        if (match) --owner._scheduledCount;
        return match;
    });
}

bool CallScheduler::IsScheduled(const Component& owner, std::string_view method) const {
    if (owner._scheduledCount == 0) return false;
    for (auto& c : _calls)
        if (c.owner == owner.id() && (method.empty() || c.method->name == method)) return true;
    return false;
}

void CallScheduler::DropOwner(Component& owner) { Cancel(owner, {}); }

void CallScheduler::RunDue() {
    if (_calls.empty()) return;
    const double now = detail::Clock().now + detail::kTimeSlack;
    // Due calls in order of due time, then of scheduling; calls scheduled meanwhile wait.
    std::vector<Call>& due = _due;
    due.clear();
    for (auto& c : _calls)
        if (c.due <= now) due.push_back(c);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (auto& d : due) {
        auto it = std::find_if(_calls.begin(), _calls.end(), [&](auto& c) { return c.sequence == d.sequence; });
        if (it == _calls.end()) continue;  // cancelled by an earlier call
        auto* owner = static_cast<Component*>(ObjectTable::Resolve(d.owner));
        if (!owner) {
            _calls.erase(it);
            continue;
        }
        if (d.rate >= 0) {
            it->due += d.rate > 0 ? d.rate : 1e-9;
        } else {
            _calls.erase(it);
            --owner->_scheduledCount;
        }
        Guarded([&] { return "Scheduled call " + d.method->name + " of " + owner->ToString(); },
                [&] { d.method->invoke(owner, MethodArg{}); });
    }
}

}  // namespace Engine
