#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Tweening/Ease.h"
#include "Engine/Tweening/Tween.h"
#include "Engine/Tweening/TweenFunction.h"

namespace Engine::Tweening {

// How a tween turns its progress into a value.
enum class Motion : uint8_t {
    None,       // a delayed call: no value
    Lerp,       // 1 to 4 floats (float, Vec2, Vec3, Color)
    Slerp,      // a quaternion, the shortest way
    EulerTurn,  // Euler angles interpolated, written as a rotation
    Punch,      // a vector that swings around its start and comes back
    Shake,      // random offsets around the start
    Jump,       // a move with vertical arcs on top
};

// Where a tween reads and writes its value.
enum class Accessor : uint8_t {
    None,
    Field,     // a float owned by the target
    Callable,  // a getter and a setter
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
};

using Getter = TweenFunction<void(float* out)>;
using Setter = TweenFunction<void(const float* value)>;

// Everything a shortcut decides about a new tween; the rest comes from the defaults.
struct TweenSpec {
    Motion kind = Motion::Lerp;
    Accessor accessor = Accessor::None;
    uint8_t width = 1;
    bool additive = false;  // blendable: adds its change to whatever the value is meanwhile
    bool planar = false;    // shake in the XY plane only
    float param[4] = {};    // end value (or offset), punch vector, shake strength, jump end
    float aux[4] = {};      // punch: vibrato, elasticity; shake: vibrato, randomness, fade; jump: power, count
    float duration = 0;
    const Object* target = nullptr;
    float* field = nullptr;
    Getter getter;
    Setter setter;
};

// The per-application tween pool and its updates (reached through Tweening::, Tween and the
// shortcuts). Storage is contiguous and recycled: starting a tween once the pools have grown
// allocates nothing.
class TweenModule final : public EngineModule {
public:
    TweenModule();
    ~TweenModule() override;
    TweenModule(const TweenModule&) = delete;
    TweenModule& operator=(const TweenModule&) = delete;

    // The module of the running application (made on first use).
    static TweenModule& Current();
    // The module of the running application, or null when no tween was made yet.
    static TweenModule* Existing();

    Tween Create(TweenSpec&& spec);
    Tween DelayedCall(float delay, Callback fn, bool realTime);

    // Updates every tween of the type; Manual advances by `delta`, the others read the clocks.
    void Update(UpdateType type, float delta = 0);

    int KillAll(bool complete);
    int KillTarget(ObjectId target, bool complete);
    int KillId(std::string_view id, bool complete);
    int CountActive() const { return int(_live); }
    int CountTarget(ObjectId target, bool playingOnly) const;
    int CountId(std::string_view id, bool playingOnly) const;
    // Handles of the live tweens with that id, oldest first.
    void FindId(std::string_view id, std::vector<Tween>& out) const;
    int PauseAll();
    int PlayAll();

    // Defaults applied to new tweens (read from the TweenDefaults asset when content has one).
    Ease defaultEase = Ease::OutQuad;
    bool autoPlay = true;
    bool autoKill = true;

    // Handle operations (see Tween).
    void SetEase(Tween t, Ease ease, float amount, float period);
    void SetCurve(Tween t, const AnimationCurve& curve);
    void SetLoops(Tween t, int loops, LoopType type);
    void SetDelay(Tween t, float seconds);
    void SetRelative(Tween t, bool relative);
    void SetAutoKill(Tween t, bool autoKill);
    void SetUpdate(Tween t, UpdateType type);
    void SetRealTime(Tween t, bool realTime);
    void SetId(Tween t, std::string_view id);
    void SetTarget(Tween t, const Object& target);
    void From(Tween t);
    CallbackId AddCallback(Tween t, int list, Callback fn, const Object* owner);
    bool RemoveUpdateCallback(Tween t, CallbackId id);
    void Play(Tween t, int direction);  // 0: current, 1: forward, -1: backwards
    void Pause(Tween t);
    void Restart(Tween t, bool includeDelay);
    void Rewind(Tween t, bool includeDelay);
    void Goto(Tween t, double seconds, bool andPlay);
    void Complete(Tween t);
    void Kill(Tween t, bool complete);

    bool IsActive(Tween t) const { return Find(t) != nullptr; }
    bool IsPlaying(Tween t) const;
    bool IsComplete(Tween t) const;
    bool IsBackwards(Tween t) const;
    double Elapsed(Tween t, bool includeLoops) const;
    double Duration(Tween t, bool includeLoops) const;
    int CompletedLoops(Tween t) const;
    float Delay(Tween t) const;
    int Loops(Tween t) const;
    UpdateType GetUpdateType(Tween t) const;
    std::string_view GetId(Tween t) const;

    // Bytes of pooled storage per tween slot (hot record, cold record, order entry).
    static size_t BytesPerTween();
    size_t Capacity() const { return _slots.size() - 1; }

    enum CallbackList { kUpdateList = 0, kCompleteList = 1, kKillList = 2 };

private:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    enum Flag : uint32_t {
        kPlaying = 1u << 0,
        kBackwards = 1u << 1,
        kStarted = 1u << 2,      // start and end values captured
        kDelayDone = 1u << 3,
        kComplete = 1u << 4,
        kAutoKill = 1u << 5,
        kRelative = 1u << 6,
        kFrom = 1u << 7,
        kRealTime = 1u << 8,
        kAdditive = 1u << 9,
        kHasTarget = 1u << 10,
        kHasUpdate = 1u << 11,  // has update callbacks
        kPlanar = 1u << 12,
    };

    // Read every update: kept small and together.
    struct Slot {
        double position = 0;      // within the current loop, 0..duration
        double delayElapsed = 0;
        float duration = 0;
        float delay = 0;
        int32_t loops = 1;  // below 0: endless
        int32_t loop = 0;   // loops completed so far
        float easeAmount = 0, easePeriod = 0;
        float from[4] = {};
        float to[4] = {};
        float* field = nullptr;
        ObjectId target;
        uint64_t born = 0;    // stamp of the update pass that must not advance it yet
        uint32_t serial = 0;  // 0: free slot
        uint32_t flags = 0;
        Ease ease;
        Motion kind = Motion::None;
        Accessor accessor = Accessor::None;
        LoopType loopType = LoopType::Restart;
        UpdateType update = UpdateType::Frame;
        uint8_t width = 0;
    };
    // Read when a tween starts, calls back, or uses a getter and setter.
    struct Cold {
        Getter getter;
        Setter setter;
        float param[4] = {};
        float aux[4] = {};
        float last[4] = {};  // additive tweens: the value already added
        uint32_t seed = 0;
        AnimationCurve curve;
        std::string id;
        uint32_t head[3] = {kNone, kNone, kNone};
        uint32_t tail[3] = {kNone, kNone, kNone};
    };
    struct Node {
        Callback fn;
        ObjectId owner;
        uint32_t next = kNone;
        uint32_t serial = 0;
        bool hasOwner = false;
        bool removed = false;
    };
    struct Entry {
        uint32_t index;
        uint32_t serial;
    };
    // Live tweens of one update type, oldest first (by serial); stale entries are dropped lazily.
    struct OrderList {
        std::vector<Entry> entries;
        size_t dead = 0;
        bool walking = false;
        bool unsorted = false;
    };
    struct BusyScope;

    Slot* Find(Tween t) { return const_cast<Slot*>(static_cast<const TweenModule*>(this)->Find(t)); }
    const Slot* Find(Tween t) const {
        if (t._index == 0 || t._index >= _slots.size()) return nullptr;
        const Slot& s = _slots[t._index];
        return s.serial == t._serial && t._serial != 0 ? &s : nullptr;
    }
    Tween HandleOf(uint32_t index) const { return Tween(index, _slots[index].serial); }

    uint32_t Allocate();
    void Release(uint32_t index);
    void FlushReleases();
    void Enlist(uint32_t index);
    void Unlist(uint32_t index);
    void Compact(OrderList& list);
    uint64_t StampNow(UpdateType type) const;

    void Walk(UpdateType type, float gameDelta, float realDelta);
    void Step(uint32_t index, float delta);
    void Start(uint32_t index);
    void Evaluate(const Slot& s, const Cold* c, float* out) const;
    // Writes the current value to the property; false when the target is gone.
    bool ApplyCurrent(uint32_t index);
    void Write(uint32_t index, const float* value);
    void Read(uint32_t index, float* out);
    void RecomputeEnd(uint32_t index);
    void FinishForward(uint32_t index);
    void RunList(uint32_t index, int list);
    void KillSlot(uint32_t index, bool callbacks);
    void KillSilently(uint32_t index);
    bool TargetAlive(const Slot& s) const;
    int KillMatching(bool complete, bool (*match)(const TweenModule&, uint32_t, const void*), const void* arg);

    std::vector<Slot> _slots;
    std::deque<Cold> _cold;  // stable: a running getter or setter never moves
    std::deque<Node> _nodes;
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _freeNodes;
    std::vector<uint32_t> _pendingRelease;
    std::vector<Entry> _scratch;
    OrderList _lists[4];
    size_t _live = 0;
    int _busy = 0;  // walks and callback runs in progress: releases wait until it drops to 0
    int _hooks[3] = {0, 0, 0};
    static inline uint32_t _nextSerial = 1;  // process-wide, so no handle outlives its meaning
    static inline TweenModule* _current = nullptr;
};

}  // namespace Engine::Tweening
