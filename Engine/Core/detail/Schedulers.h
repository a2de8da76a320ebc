#pragma once
// The stores behind frame routines, async tasks and scheduled calls. Internal to the engine:
// components use Component::StartRoutine / Schedule, tasks use Task.
#include <coroutine>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SlotPool.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeFrame();
    void ResumePhysics();
    size_t ActiveCount() const { return _slots.LiveCount(); }

    // Called by the awaitables through Routine::promise_type.
    void SetWait(uint32_t slot, Routine::Handle current, const WaitSpec& request);
    void SetCurrent(uint32_t slot, Routine::Handle current);

private:
    struct Slot {
        Routine::Handle root;
        Routine::Handle current;
        Component* owner = nullptr;
        WaitSpec wait;
        bool running = false;
        bool stopRequested = false;
        uint32_t keptInPass = 0;  // the compaction of the resume order that last kept it
    };
    void Step(uint32_t index);
    void Finish(uint32_t index);
    void Resume(bool physics);
    void DropFinished();

    SlotPool<Slot> _slots;
    std::vector<uint32_t> _order;  // start order; may hold finished or reused slots until compacted
    size_t _dead = 0;
    uint32_t _compactions = 0;
};

class TaskScheduler {
public:
    ~TaskScheduler();
    void Add(std::coroutine_handle<> h, const WaitSpec& request);
    void ResumeFrame();
    size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        std::coroutine_handle<> handle;
        WaitSpec wait;
    };
    std::vector<Pending> _pending;
    std::vector<Pending> _ready;
};

class CallScheduler {
public:
    void Schedule(Component& owner, const MethodInfo& method, double due, double rate);
    void Cancel(Component& owner, std::string_view method);
    bool IsScheduled(const Component& owner, std::string_view method) const;
    void RunDue();
    void DropOwner(Component& owner);

private:
    struct Call {
        ObjectId owner;
        const MethodInfo* method;
        double due;
        double rate;  // below 0: once
        uint64_t sequence;
    };
    std::vector<Call> _calls;
    std::vector<Call> _due;
    uint64_t _sequence = 0;
};

}  // namespace Engine
