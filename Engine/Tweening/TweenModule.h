#pragma once
#include <cstdint>
#include <memory>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SlotPool.h"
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

    Tween Create(TweenSpec&& request);
    Tween DelayedCall(float delay, Callback fn, bool realTime);

    // Updates every tween of the type; Manual advances by `delta`, the others read the clocks.
    void Update(UpdateType type, float delta = 0);

    int KillAll(bool complete);
    int KillTarget(ObjectId target, bool complete);
    int KillId(std::string_view id, bool complete);
    int CountActive() const { return int(_handles.LiveCount()); }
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

    // Bytes of pooled storage per tween (hot slot, cold record, handle record).
    static size_t BytesPerTween();
    size_t Capacity() const { return _handles.Count(); }

    enum CallbackList { kUpdateList = 0, kCompleteList = 1, kKillList = 2 };

private:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

    // State bits of a slot.
    static constexpr uint16_t kPlaying = 1u << 0;
    static constexpr uint16_t kBackwards = 1u << 1;
    static constexpr uint16_t kStarted = 1u << 2;      // start and end values captured
    static constexpr uint16_t kDelayDone = 1u << 3;
    static constexpr uint16_t kComplete = 1u << 4;
    static constexpr uint16_t kAutoKill = 1u << 5;
    static constexpr uint16_t kRelative = 1u << 6;
    static constexpr uint16_t kFrom = 1u << 7;
    static constexpr uint16_t kRealTime = 1u << 8;
    static constexpr uint16_t kAdditive = 1u << 9;
    static constexpr uint16_t kHasTarget = 1u << 10;
    static constexpr uint16_t kHasUpdate = 1u << 11;  // has update callbacks
    static constexpr uint16_t kPlanar = 1u << 12;
    static constexpr uint16_t kHold = 1u << 13;  // made or resumed before this update: advance 0 once
    static constexpr uint16_t kFastShape = 1u << 14;  // a float with a plain ease into a field or setter

    // What every update reads, in one cache line or less. Wider values, the delay and the ease shape
    // live in Cold; a plain float tween never leaves this line (and its float).
    struct Slot {
        double position = 0;  // within the current loop, 0..duration
        float duration = 0;
        float invDuration = 0;  // 0 for zero-length tweens
        int32_t loops = 1;      // below 0: endless
        int32_t loop = 0;       // loops completed so far
        uint32_t serial = 0;    // 0: dead
        uint32_t handle = 0;    // index of its handle record and cold record
        uint16_t flags = 0;
        Ease ease;
        Motion kind = Motion::None;
        Accessor accessor = Accessor::None;
        LoopType loopType = LoopType::Restart;
        UpdateType update = UpdateType::Frame;
        uint8_t width = 0;
        float from0 = 0, to0 = 0;  // first component of the ends, for the float fast path
        ObjectId target;
        float* field = nullptr;
    };
    // Read when a tween starts, delays, calls back, uses a wide value, a shaped ease, a getter
    // or a setter.
    struct alignas(64) Cold {
        Setter setter;  // first: the float fast path reads this line only
        Getter getter;
        float from[4] = {};
        float to[4] = {};
        double delayElapsed = 0;
        float delay = 0;
        float easeAmount = 0, easePeriod = 0;
        float param[4] = {};
        float aux[4] = {};
        float last[4] = {};  // additive tweens: the value already added
        uint32_t seed = 0;
        uint32_t head[3] = {kNone, kNone, kNone};
        uint32_t tail[3] = {kNone, kNone, kNone};
        AnimationCurve curve;
        std::string id;
    };
    // Fixed-size chunks: elements never move, so a getter, setter or callback that makes new
    // tweens while it runs stays where it is.
    template <class T>
    class Chunked {
    public:
        static constexpr size_t kChunk = 256;
        T& operator[](size_t i) { return _chunks[i / kChunk][i % kChunk]; }
        const T& operator[](size_t i) const { return _chunks[i / kChunk][i % kChunk]; }
        size_t size() const { return _size; }
        void Grow() {
            if (_size % kChunk == 0) _chunks.push_back(std::make_unique<T[]>(kChunk));
            ++_size;
        }

    private:
        std::vector<std::unique_ptr<T[]>> _chunks;
        size_t _size = 0;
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
    // Where the slot of a tween is. The record's index in the handle pool is the tween's index,
    // its generation the tween's serial.
    struct HandleRecord {
        uint32_t pos = 0;
        UpdateType list = UpdateType::Frame;
    };
    // The slots of one update type, oldest first (by serial), walked in place. Dead slots stay
    // as holes until enough gather; then, when nothing runs, the list is compacted.
    struct OrderList {
        std::vector<Slot> slots;
        size_t dead = 0;
        bool walking = false;
        bool unsorted = false;
    };
    struct BusyScope;

    Slot* Find(Tween t) { return const_cast<Slot*>(static_cast<const TweenModule*>(this)->Find(t)); }
    const Slot* Find(Tween t) const {
        const HandleRecord* h = _handles.Resolve(t._index, t._serial);
        return h ? &_lists[int(h->list)].slots[h->pos] : nullptr;
    }
    // The slot of tween `index`; a dead stand-in (serial 0) once it was killed.
    Slot& S(uint32_t index) {
        if (!_handles.IsLive(index)) return _deadSlot;
        const HandleRecord& h = _handles[index];
        return _lists[int(h.list)].slots[h.pos];
    }
    const Slot& S(uint32_t index) const { return const_cast<TweenModule*>(this)->S(index); }
    Tween HandleOf(uint32_t index) const { return Tween(index, _handles.Generation(index)); }

    // An index for a new tween, whose handles carry `serial`.
    uint32_t Allocate(uint32_t serial);
    void Release(uint32_t index);
    void FlushReleases();
    // Puts the slot into the list of its update type (the slot then lives there).
    void Enlist(uint32_t index, const Slot& slot);
    void Unlist(uint32_t index);
    void Compact(OrderList& list);
    void CompactLists();
    uint64_t StampNow(UpdateType type) const;
    // Tweens made (or set playing) before this frame's update of their type start there
    // without advancing: their time counts from the frame they were made in.
    void Hold(uint32_t index);
    void TakeHolds(UpdateType type);
    void SetEnds(uint32_t index, const float* from, const float* to);
    bool FastStep(Slot& s, double delta);
    static void RefreshShape(Slot& s);

    void Walk(UpdateType type, float gameDelta, float realDelta);
    void Step(uint32_t index, double delta);
    void Start(uint32_t index);
    void Evaluate(const Slot& s, const Cold& c, float* out) const;
    // Writes the current value to the property; false when the target is gone.
    bool ApplyCurrent(uint32_t index);
    void Write(uint32_t index, const float* value);
    void Read(uint32_t index, float* out);
    void RecomputeEnd(uint32_t index);
    void FinishForward(uint32_t index);
    void RunList(uint32_t index, int list);
    void KillSlot(uint32_t index, bool callbacks);
    void KillSilently(uint32_t index);
    int KillMatching(bool complete, bool (*match)(const TweenModule&, uint32_t, const void*), const void* arg);

    SlotPool<HandleRecord> _handles;
    Slot _deadSlot;
    Chunked<Cold> _cold;
    Chunked<Node> _nodes;
    std::vector<uint32_t> _freeNodes;
    std::vector<uint32_t> _pendingRelease;
    std::vector<Entry> _scratch;
    struct Held {
        uint32_t index, serial;
        uint64_t stamp;
        UpdateType type;
    };
    std::vector<Held> _held;
    OrderList _lists[4];
    float _fastProgress = 0;
    int _busy = 0;  // walks and callback runs in progress: releases wait until it drops to 0
    int _hooks[3] = {0, 0, 0};
    static inline uint32_t _nextSerial = 1;  // process-wide, so no handle outlives its meaning
    static inline TweenModule* _current = nullptr;
};

}  // namespace Engine::Tweening
