/*
 * Runs tweens from three application hooks and from manual calls. A tween is split in two: a small
 * Slot in the list of its update type, and a Cold record at its handle index with the ends,
 * callables and callback lists. Update() walks one list, and each playing tween takes either
 * FastStep() or the full Step(), which starts it, advances time, applies the value and runs
 * callbacks. User code may create, kill or move tweens during this, so killed slots stay as holes
 * with serial 0, the _busy count puts off releases and compaction, and serials are compared again
 * after calls out.
 */
#include "Engine/Tweening/TweenModule.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Math/Quat.h"
#include "Engine/Tweening/detail/EaseMath.h"
#include "Engine/Tweening/TweenDefaults.h"

namespace Engine::Tweening {

namespace {

// Sums of float frame times fall a hair short of round durations; within this they count.
constexpr double kEps = 1e-6;
// Stamp meaning that there is no update to hold a tween back from; Hold() records nothing for it.
constexpr uint64_t kNever = ~uint64_t(0);
// The top bit keeps physics step numbers apart from the frame numbers used as stamps by the other
// update types.
constexpr uint64_t kPhysicsStamp = uint64_t(1) << 63;
constexpr float kPi = 3.14159265358979f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Quat ToQuat(const float* v) { return {v[0], v[1], v[2], v[3]}; }
void FromQuat(Quat q, float* out) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }
void FromVec3(Vec3 p, float* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// q raised to a whole power, through its axis and angle (endless incremental loops grow n).
Quat Power(Quat q, int n) {
    // q and -q are the same rotation; a non-negative w picks the shorter way round and keeps the
    // half angle within 0 to 90 degrees.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    // Rounding can push w slightly above 1, where acos would give NaN.
    float w = q.w > 1 ? 1 : q.w;
    float half = std::acos(w);
    float s = std::sin(half);
    // With the half angle limited as above, a tiny sine means hardly any rotation, and dividing by
    // it would blow up.
    if (s < 1e-7f) return Quat::Identity();
    float h = half * float(n);
    // Example: a 90 degree turn about z has half = 45 degrees and z = w = 0.707. For n = 3, h is
    // 135 degrees and k is 1, giving z = 0.707 and w = -0.707, a 270 degree turn.
    float k = std::sin(h) / s;
    return {q.x * k, q.y * k, q.z * k, std::cos(h)};
}

// Uniform [0, 1) from a seed and a counter, so shake points need no storage.
float Hash01(uint32_t seed, uint32_t n) {
    uint64_t z = (uint64_t(seed) << 32 | n) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and 1 is never returned.
    return float(uint32_t(z >> 40)) * (1.0f / 16777216.0f);
}

// Swings towards the punch, back past the start (scaled by elasticity) and so on, each swing
// smaller, ending at the start. vibrato = swings after the first.
float PunchWave(float u, float vibrato, float elasticity) {
    if (u <= 0 || u >= 1) return 0;
    // Each swing is half a sine wave. With vibrato 1 and elasticity 0.5 there are 2 swings: u =
    // 0.25 is the top of the first and gives 1; u = 0.75 is the top of the second, with size 0.5,
    // and gives -0.25.
    float swings = std::round(vibrato < 0 ? 0 : (vibrato > 1000 ? 1000 : vibrato)) + 1;
    float x = u * swings;
    float k = std::floor(x);
    // For u just below 1 the product can round up to `swings`, which would start a swing too many.
    if (k >= swings) k = swings - 1;
    float local = x - k;
    float size = std::sin(local * kPi) * (1 - k / swings);
    bool back = int(k) % 2 == 1;
    return back ? -size * Clamp01(elasticity) : size;
}

// Offset of shake point j (1..n): alternating sides, jittered by `randomness` degrees.
Vec3 ShakePoint(uint32_t seed, uint32_t j, uint32_t points, Vec3 strength, float randomness, bool fade,
                bool planar) {
    // Signed share of a half turn: randomness 90 gives values from -0.5 up to 0.5, which the
    // planar case turns into at most 90 degrees to either side.
    float jitter = (Hash01(seed, 2 * j) * 2 - 1) * Clamp01(randomness / 180.0f);
    Vec3 dir;
    if (planar) {
        // Counter 0 is the same for each point of one shake, so the points share an axis and even
        // ones lie opposite the odd ones.
        float base = Hash01(seed, 0) * 2 * kPi + (j % 2 == 0 ? kPi : 0);
        float a = base + jitter * kPi;
        dir = {std::cos(a), std::sin(a), 0};
    } else {
        // A uniform height z and a uniform angle around the axis give directions spread evenly
        // over the sphere. The counters don't depend on j, so this base direction is shared by the
        // whole shake.
        float z0 = Hash01(seed, 1) * 2 - 1, p0 = Hash01(seed, 3) * 2 * kPi;
        float r0 = std::sqrt(1 - z0 * z0);
        Vec3 base{r0 * std::cos(p0), r0 * std::sin(p0), z0};
        if (j % 2 == 0) base = -base;
        float z = Hash01(seed, 2 * j + 1) * 2 - 1, p = Hash01(seed, 2 * j + 4) * 2 * kPi;
        float r = std::sqrt(1 - z * z);
        Vec3 other{r * std::cos(p), r * std::sin(p), z};
        float w = std::fabs(jitter);
        // The jitter is a blend weight here: 0 keeps the shared axis, while larger values lean
        // towards this point's own random direction.
        dir = (base * (1 - w) + other * w).Normalized();
        // Two opposite directions blended half and half cancel out; the shared axis then stands
        // in.
        if (dir == Vec3::Zero()) dir = base;
    }
    // Fading shrinks the points linearly. With 10 points, the first has 10/11 of the strength and
    // the last 1/11.
    float scale = fade ? 1 - float(j) / float(points + 1) : 1;
    return Vec3::Scale(dir, strength) * scale;
}

// Joins the shake points by straight lines, starting and ending at zero offset. Vibrato 10 makes
// 10 points and 11 segments, so u = 0.5 gives x = 5.5, halfway between points 5 and 6.
Vec3 ShakeOffset(float u, uint32_t seed, Vec3 strength, float vibrato, float randomness, bool fade, bool planar) {
    if (u <= 0 || u >= 1) return Vec3::Zero();
    uint32_t points = uint32_t(std::round(vibrato < 1 ? 1 : (vibrato > 10000 ? 10000 : vibrato)));
    float x = u * float(points + 1);
    uint32_t k = uint32_t(x);
    // Rounding can lift x to points + 1 when u is just below 1; this keeps k on the last segment.
    if (k > points) k = points;
    float f = x - float(k);
    auto at = [&](uint32_t j) {
        return j == 0 || j > points ? Vec3::Zero() : ShakePoint(seed, j, points, strength, randomness, fade, planar);
    };
    return Vec3::LerpUnclamped(at(k), at(k + 1), f);
}

// Height of the hop as a share of its peak: a parabola that is 0 at both ends of a hop and 1 in
// its middle. With 2 hops, t = 0.25 gives x = 0.5 and height 1, while t = 0.5 lands at 0.
float JumpArc(float t, float count) {
    if (t <= 0 || t >= 1) return 0;
    float n = std::round(count < 1 ? 1 : (count > 10000 ? 10000 : count));
    float x = t * n;
    float k = std::floor(x);
    if (k >= n) k = n - 1;
    float f = x - k;
    return 4 * f * (1 - f);
}

// Eases without shape parameters, which the float fast path evaluates without the cold record.
bool IsPlainEase(Ease e) { return e < Ease::InBack || (e >= Ease::InBounce && e <= Ease::InOutBounce); }

// Kinds whose ends are plain numbers, so a relative or swapped end is worked out per component.
// Slerp needs quaternion products instead.
bool IsLerpLike(Motion k) { return k == Motion::Lerp || k == Motion::EulerTurn || k == Motion::Jump; }

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

TweenModule::TweenModule() {
    _cold.Grow();  // index 0: no tween
    Application& app = Application::Current();
    _hooks[0] = app.AddHook(FrameHook::FrameTweens, [this] { Update(UpdateType::Frame); });
    _hooks[1] = app.AddHook(FrameHook::LateTweens, [this] { Update(UpdateType::Late); });
    _hooks[2] = app.AddHook(FrameHook::PhysicsTweens, [this] { Update(UpdateType::Physics); });
    // Set before the defaults are loaded, so a call to Current() made during loading already finds
    // this module.
    _current = this;
    Guarded("Tween defaults", [this] {
        // With no such asset, or if loading throws, the members keep the values they were
        // constructed with.
        if (auto* d = Assets::Load<TweenDefaults>("TweenDefaults")) {
            defaultEase = d->defaultEase;
            autoPlay = d->autoPlay;
            autoKill = d->autoKill;
        }
    });
}

TweenModule::~TweenModule() {
    // Another module may have become current since; its pointer must stay.
    if (_current == this) _current = nullptr;
    // The hooks belong to the application, so there is nothing to remove them from once it is
    // gone.
    if (Application::Exists()) {
        for (int id : _hooks) Application::Current().RemoveHook(id);
    }
}

TweenModule& TweenModule::Current() {
    if (_current) return *_current;
    return Application::Current().Module<TweenModule>();
}

// Null when no module is alive. Unlike Current(), it doesn't turn to the application for one.
TweenModule* TweenModule::Existing() { return _current; }

// The fixed cost of one tween; callback nodes and separately allocated memory aren't counted.
size_t TweenModule::BytesPerTween() { return sizeof(Slot) + sizeof(Cold) + SlotPool<HandleRecord>::SlotBytes(); }

// ---- slots ----------------------------------------------------------------------------------

uint32_t TweenModule::Allocate(uint32_t serial) {
    // Handle pool and cold records share their indices. A new highest index needs a new record,
    // while a reused index takes over the one emptied by FlushReleases().
    const uint32_t i = _handles.Acquire(serial);
    if (i >= _cold.size()) _cold.Grow();
    return i;
}

// Only queues the index. Its callables and callback nodes stay usable until the outermost
// BusyScope ends.
void TweenModule::Release(uint32_t index) { _pendingRelease.push_back(index); }

void TweenModule::FlushReleases() {
    // Every release waits until no walk or callback is running, so a getter, setter or callback
    // is never destroyed while it executes. Destroying captured state may kill more tweens:
    // those join the queue instead of flushing inside this loop.
    ++_busy;
    while (!_pendingRelease.empty()) {
        uint32_t i = _pendingRelease.back();
        _pendingRelease.pop_back();
        // Create() doesn't reset the curve, the id or the callback lists, so the next tween with
        // this index relies on them being emptied here.
        Cold& c = _cold[i];
        c.getter.Reset();
        c.setter.Reset();
        c.curve.keys.clear();
        c.id.clear();
        for (int l = 0; l < 3; ++l) {
            for (uint32_t n = c.head[l]; n != kNone;) {
                Node& node = _nodes[n];
                uint32_t next = node.next;
                node.fn.Reset();
                // An old CallbackId can't match serial 0, nor the new serial the node gets when it
                // is reused.
                node.serial = 0;
                _freeNodes.push_back(n);
                n = next;
            }
            c.head[l] = c.tail[l] = kNone;
        }
        _handles[i] = HandleRecord{};
        // Comes last: from here the index can be handed out again.
        _handles.Release(i);
    }
    --_busy;
}

// Marks a stretch in which user code may run or slots are in use. Scopes nest, and only the end of
// the outermost one frees killed tweens and tidies the lists. Releases go first because destroying
// captured state can kill more tweens and leave more holes.
struct TweenModule::BusyScope {
    TweenModule& m;
    explicit BusyScope(TweenModule& module) : m(module) { ++m._busy; }
    ~BusyScope() {
        if (--m._busy == 0) {
            m.FlushReleases();
            m.CompactLists();
        }
    }
};

// Names the update that is still to come, or running, in the current frame or physics step.
// Outside a physics step there is none for physics tweens, and manual tweens have none at all.
uint64_t TweenModule::StampNow(UpdateType type) const {
    switch (type) {
        case UpdateType::Frame:
        case UpdateType::Late: return Time::FrameIndex();
        case UpdateType::Physics: return Time::InPhysicsStep() ? (kPhysicsStamp | Time::PhysicsStepIndex()) : kNever;
        case UpdateType::Manual: break;
    }
    return kNever;
}

// Notes that the tween began to play during this frame or step. The delta of the update that
// follows covers time from before that moment, so Walk() then steps the tween by 0. A tween made
// in OnFrame of frame 100 is shown at its start in that frame and first advances in frame 101.
void TweenModule::Hold(uint32_t index) {
    const Slot& s = S(index);
    uint64_t stamp = StampNow(s.update);
    if (stamp != kNever) _held.push_back({index, s.serial, stamp, s.update});
}

void TweenModule::TakeHolds(UpdateType type) {
    if (_held.empty()) return;
    const uint64_t stamp = StampNow(type);
    // Entries of other update types are moved down in place; those of this type are dropped,
    // whether or not they still apply.
    size_t kept = 0;
    for (const Held& h : _held) {
        if (h.type != type) {
            _held[kept++] = h;
            continue;
        }
        // Held in an earlier frame (after that frame's update): nothing to hold back now.
        Slot& s = S(h.index);
        // A tween made inside the walk of frame 100 is first seen here in frame 101. The stamps
        // differ, so it advances at once. The serial and type tests skip tweens killed or moved to
        // another list since.
        if (h.stamp == stamp && s.serial == h.serial && s.update == type) s.flags |= kHold;
    }
    _held.resize(kept);
}

// Appends a copy of the slot and records its list and position in the handle record. For a tween
// that moves, a reference to its former slot no longer reaches the live one.
void TweenModule::Enlist(uint32_t index, const Slot& slot) {
    OrderList& l = _lists[int(slot.update)];
    // A tween moved into another list may be older than its tail; the order is restored when
    // nothing runs (appending keeps a running walk intact).
    if (!l.slots.empty() && l.slots.back().serial > slot.serial) l.unsorted = true;
    l.slots.push_back(slot);
    l.slots.back().handle = index;
    _handles[index].list = slot.update;
    _handles[index].pos = uint32_t(l.slots.size() - 1);
}

// Leaves a hole with serial 0 instead of erasing, so positions stay valid for a running walk and
// for the other handles. The early return keeps a hole from being counted twice.
void TweenModule::Unlist(uint32_t index) {
    Slot& s = S(index);
    if (s.serial == 0) return;
    s.serial = 0;
    ++_lists[int(_handles[index].list)].dead;
}

void TweenModule::Compact(OrderList& l) {
    size_t out = 0;
    for (size_t k = 0; k < l.slots.size(); ++k) {
        if (l.slots[k].serial == 0) continue;
        if (out != k) l.slots[out] = l.slots[k];
        ++out;
    }
    l.slots.resize(out);
    l.dead = 0;
    if (l.unsorted) {
        // Serials rise with creation, so this restores creation order.
        std::sort(l.slots.begin(), l.slots.end(), [](const Slot& a, const Slot& b) { return a.serial < b.serial; });
        l.unsorted = false;
    }
    // Both the shifting and the sorting move slots, so positions are written back after them.
    for (size_t k = 0; k < l.slots.size(); ++k) _handles[l.slots[k].handle].pos = uint32_t(k);
}

void TweenModule::CompactLists() {
    for (OrderList& l : _lists) {
        // Holes cost the walk little; moving every slot costs more, so wait for a good share.
        if (!l.walking && (l.unsorted || (l.dead > 32 && l.dead * 8 > l.slots.size()))) Compact(l);
    }
}

// ---- creation -------------------------------------------------------------------------------

Tween TweenModule::Create(TweenSpec&& request) {
    Slot s;
    s.serial = _nextSerial++;
    // Serial 0 marks a hole, so it is skipped when the counter wraps.
    if (_nextSerial == 0) _nextSerial = 1;
    const uint32_t i = Allocate(s.serial);
    s.kind = request.kind;
    s.accessor = request.accessor;
    // Values pass through buffers of four floats, which bounds the width.
    s.width = request.width < 1 ? 1 : (request.width > 4 ? 4 : request.width);
    // A negative, infinite or NaN duration becomes 0, and such a tween reaches its end on its
    // first step. The inverse is then 0 too, which avoids a division by zero.
    const float duration = std::isfinite(request.duration) && request.duration > 0 ? request.duration : 0;
    s.duration = duration;
    s.invDuration = duration > 0 ? 1 / duration : 0;
    s.ease = defaultEase;
    s.field = request.field;
    // There is no delay yet, so it counts as done; SetDelay() clears the bit again.
    s.flags = uint16_t(kDelayDone | (autoPlay ? kPlaying : 0u) | (autoKill ? kAutoKill : 0u) |
                       (request.additive ? kAdditive : 0u) | (request.planar ? kPlanar : 0u));
    if (request.target) {
        s.flags |= kHasTarget;
        s.target = request.target->id();
    }
    s.update = UpdateType::Frame;
    RefreshShape(s);
    // The list gets a copy, so the local slot must be complete here; later changes to `s` would be
    // lost.
    Enlist(i, s);
    Hold(i);
    Cold& c = _cold[i];
    std::fill(std::begin(c.from), std::end(c.from), 0.0f);
    std::fill(std::begin(c.to), std::end(c.to), 0.0f);
    c.delay = 0;
    c.delayElapsed = 0;
    // NaN selects the default shape parameter of whichever ease family is used.
    c.easeAmount = kNaN;
    c.easePeriod = kNaN;
    c.getter = std::move(request.getter);
    c.setter = std::move(request.setter);
    std::copy(std::begin(request.param), std::end(request.param), c.param);
    std::copy(std::begin(request.aux), std::end(request.aux), c.aux);
    std::fill(std::begin(c.last), std::end(c.last), 0.0f);
    // Drawn once per tween, so the shake keeps the same points through each evaluation and
    // restart.
    c.seed = request.kind == Motion::Shake ? Random::Bits() : 0;
    return Tween(i, s.serial);
}

// A tween without a value whose duration is the waiting time and whose completion callback is the
// call. Even with delay 0 the function isn't run here but in a later walk of the frame list.
Tween TweenModule::DelayedCall(float delay, Callback fn, bool realTime) {
    TweenSpec request;
    request.kind = Motion::None;
    request.duration = delay;
    Tween t = Create(std::move(request));
    Slot& s = S(t._index);
    // A delayed call always runs and goes away, whatever the defaults say.
    s.flags |= kPlaying | kAutoKill | (realTime ? kRealTime : 0u);
    s.ease = Ease::Linear;
    RefreshShape(s);
    if (fn) AddCallback(t, kCompleteList, std::move(fn), nullptr);
    return t;
}

// ---- the update -----------------------------------------------------------------------------

void TweenModule::Update(UpdateType type, float delta) {
    switch (type) {
        case UpdateType::Frame:
        case UpdateType::Late: Walk(type, Time::Delta(), Time::RealDelta()); break;
        // Both deltas are the same, so the real-time flag makes no difference to physics tweens;
        // manual ones are treated alike.
        case UpdateType::Physics: Walk(type, Time::Delta(), Time::Delta()); break;
        case UpdateType::Manual: {
            // An unusable delta becomes 0 but the walk still takes place, so tweens of destroyed
            // targets are removed and new tweens start.
            float d = std::isfinite(delta) && delta > 0 ? delta : 0;
            Walk(type, d, d);
            break;
        }
    }
}

void TweenModule::Walk(UpdateType type, float gameDelta, float realDelta) {
    OrderList& l = _lists[int(type)];
    // A nested walk would advance the same tweens twice and disturb the outer one.
    if (l.walking) throw InvalidOperationError("Tweens of one update type can't be updated from inside their own update.");
    l.walking = true;
    struct WalkEnd {
        OrderList& l;
        ~WalkEnd() { l.walking = false; }
    } walkEnd{l};
    BusyScope busy(*this);
    TakeHolds(type);
    const double game = gameDelta, real = realDelta;
    // Tweens of one target often come together: its check is reused until user code has run.
    ObjectId checked{0, 0};
    // One comparison settles the path: playing, started, delay done and fast shape must be set,
    // while hold, backwards, update callbacks and additive must be clear.
    constexpr uint16_t fastMask =
        kPlaying | kHold | kStarted | kDelayDone | kBackwards | kHasUpdate | kAdditive | kFastShape;
    constexpr uint16_t fastBits = kPlaying | kStarted | kDelayDone | kFastShape;
    const size_t n = l.slots.size();  // tweens made meanwhile start on the next update
    for (size_t k = 0; k < n; ++k) {
        Slot& s = l.slots[k];
        if (s.serial == 0) continue;
        // Copied out because the slot reference can't be relied on once user code has run.
        const Entry e{s.handle, s.serial};
        const uint16_t flags = s.flags;
        // Tested ahead of the playing flag, so paused tweens of a destroyed target are removed
        // too. Index 0 in `checked` means no target has been verified.
        if ((flags & kHasTarget) && !(s.target == checked && checked.index != 0)) {
            if (!ObjectTable::Resolve(s.target)) {
                // Without callbacks: the death of a target removes its tweens silently.
                KillSlot(e.index, false);
                continue;
            }
            checked = s.target;
        }
        const double dt = (flags & kRealTime) ? real : game;
        if ((flags & fastMask) == fastBits) {
            if (s.accessor == Accessor::Field) {
                // When FastStep() returns false, control drops to the full Step() below with the
                // same delta.
                if (FastStep(s, dt)) continue;
            } else if (FastStep(s, dt)) {
                // The setter may make or kill tweens: nothing of the slot is used after it.
                const float v = s.from0 + (s.to0 - s.from0) * _fastProgress;
                checked = {0, 0};
                Guarded("Tween setter", [&] { _cold[e.index].setter(&v); });
                continue;
            }
        } else {
            if (!(flags & kPlaying)) continue;
            if (flags & kHold) {
                s.flags &= ~kHold;
                // A step of 0 still starts a tween that has no delay left and applies its first
                // value, without using up any time.
                Step(e.index, 0);
                checked = {0, 0};
                continue;
            }
        }
        Step(e.index, dt);
        checked = {0, 0};
    }
    // `busy` is destroyed before `walkEnd`, and its CompactLists() passes over a list marked as
    // walking. Clearing the mark here lets this list be tidied too; `walkEnd` covers exceptions.
    l.walking = false;
}

// Must run again whenever the ease changes, as SetEase() and SetCurve() do. A stale bit would send
// an ease that needs parameters or a curve down the fast path, which supplies neither.
void TweenModule::RefreshShape(Slot& s) {
    const bool fast = s.kind == Motion::Lerp && s.width == 1 &&
                      (s.accessor == Accessor::Field || s.accessor == Accessor::Callable) && IsPlainEase(s.ease);
    s.flags = fast ? (s.flags | kFastShape) : (s.flags & ~kFastShape);
}

// A started float tween inside a loop: advances it and, for a field, writes the value; for a
// setter it leaves the eased progress in _fastProgress. False when a loop end needs the full step.
[[gnu::always_inline]] inline bool TweenModule::FastStep(Slot& s, double delta) {
    // Kept in a local until the last loop's end is ruled out: on false the slot is unchanged, and
    // Step() repeats the advance from the same position.
    double pos = s.position + delta;
    if (pos + kEps >= s.duration) {
        // Into a later loop here; the end of the last loop takes the full step.
        if (s.duration <= 0) return false;
        // Example: duration 1, position 0.9 and delta 0.25 give 1.15, so one wrap, leaving the
        // next loop at 0.15. A long frame may wrap several loops at once.
        const double wraps = std::floor((pos + kEps) / s.duration);
        if (s.loops >= 0 && wraps > double(s.loops - 1 - s.loop)) return false;
        s.loop += int32_t(wraps);
        // The tolerance can count a wrap slightly early, which would leave a tiny negative
        // position.
        pos = std::max(0.0, pos - wraps * s.duration);
    }
    s.position = pos;
    float t = float(pos) * s.invDuration;
    if (s.loopType == LoopType::Yoyo && (s.loop & 1)) t = 1 - t;
    const float e = detail::EaseInRange(s.ease, t, kNaN, kNaN, nullptr);  // 0 <= pos < duration
    // Each finished loop adds one whole change: in loop 2 at eased progress 0.5, p is 2.5.
    const float p = s.loopType == LoopType::Incremental ? e + float(s.loop) : e;
    if (s.accessor == Accessor::Field) {
        *s.field = s.from0 + (s.to0 - s.from0) * p;
    } else {
        _fastProgress = p;
    }
    return true;
}

// The full advance of one tween, in this order: delay, start, position and loop, flags, value,
// update callbacks, completion. Getters, setters and callbacks may kill the tween, so after each
// of them the serial is compared and the step ends if it changed.
void TweenModule::Step(uint32_t i, double delta) {
    Slot* s = &S(i);
    const uint32_t serial = s->serial;
    bool reachedEnd = false, reachedStart = false;
    if (!(s->flags & kBackwards)) {
        double dt = delta;
        if (!(s->flags & kDelayDone)) {
            Cold& c = _cold[i];
            c.delayElapsed += dt;
            if (c.delayElapsed + kEps < c.delay) return;
            // Time beyond the delay goes into the tween: with a delay of 0.5, 0.4 already waited
            // and a step of 0.25, the tween itself gets 0.15.
            dt = std::max(0.0, c.delayElapsed - c.delay);
            c.delayElapsed = c.delay;
            s->flags |= kDelayDone;
        }
        if (!(s->flags & kStarted)) {
            // Left until the delay is over, so the start value is the one the property has at that
            // moment.
            Start(i);
            // The getter may have moved the tween to another list, so the slot is looked up anew.
            s = &S(i);
            if (s->serial != serial) return;
        }
        s->position += dt;
        if (s->position + kEps >= s->duration) {
            const int32_t loops = s->loops;
            // Without a length there is nothing to divide by: an endless tween counts one loop per
            // update, a finite one ends at once.
            if (s->duration <= 0) {
                if (loops < 0) {
                    ++s->loop;
                    s->position = 0;
                } else {
                    s->loop = loops - 1;
                    s->position = 0;
                    reachedEnd = true;
                }
            } else {
                double wraps = std::floor((s->position + kEps) / s->duration);
                // Loops that may still begin after the current one. With duration 1, 2 loops and
                // position 2.3 in loop 0, there are 2 wraps but only 1 left, so the tween ends in
                // loop 1 at position 1.
                double left = loops < 0 ? INFINITY : double(loops - 1 - s->loop);
                if (wraps <= left) {
                    s->loop += int32_t(wraps);
                    s->position = std::max(0.0, s->position - wraps * s->duration);
                } else {
                    s->loop = loops - 1;
                    // Exactly the duration, which Evaluate() turns into t = 1 without rounding.
                    s->position = s->duration;
                    reachedEnd = true;
                }
            }
        }
    } else {
        // It has no start value to go back to, so it just pauses.
        if (!(s->flags & kStarted)) {
            s->flags &= ~kPlaying;
            return;
        }
        s->position -= delta;
        if (s->position < 0 && s->loop > 0 && s->duration > 0) {
            // Going below 0 enters earlier loops from their ends: with duration 1, loop 2 and
            // position -0.25, back is 1, giving loop 1 at 0.75. The cap below stops at loop 0.
            double back = std::ceil(-s->position / s->duration);
            if (back > s->loop) back = s->loop;
            s->loop -= int32_t(back);
            s->position += back * s->duration;
        }
        if (s->loop == 0 && s->position < kEps) {
            s->position = 0;
            reachedStart = true;
        } else if (s->position < 0) {
            s->position = 0;
        }
    }
    if (reachedEnd) {
        // Set before any user code runs, so a setter or callback that restarts the tween isn't
        // overruled afterwards.
        s->flags = (s->flags | kComplete) & ~kPlaying;
    } else if (reachedStart) {
        s->flags &= ~kPlaying;
    }
    if (!ApplyCurrent(i)) return;
    s = &S(i);
    if (s->serial != serial) return;
    if (s->flags & kHasUpdate) {
        RunList(i, kUpdateList);
        if (S(i).serial != serial) return;
    }
    // An update callback may have restarted the tween, in which case the completion callbacks must
    // not run.
    if (reachedEnd && (S(i).flags & kComplete)) FinishForward(i);
}

// Reads the current value and fixes both ends from it, taking the relative flag into account. The
// getter is user code, so the slot is fetched and its serial compared before the ends are stored.
void TweenModule::Start(uint32_t i) {
    Slot& s0 = S(i);
    const uint32_t serial = s0.serial;
    if (s0.kind == Motion::None) {
        s0.flags |= kStarted;
        return;
    }
    if (s0.flags & kAdditive) {
        // Runs from 0 to the change; the property itself is read on every update.
        Cold& c = _cold[i];
        const float zero[4] = {0, 0, 0, 0};
        SetEnds(i, zero, c.param);
        std::fill(std::begin(c.last), std::end(c.last), 0.0f);
        s0.flags |= kStarted;
        return;
    }
    // Also what remains if nothing can be read: zeros, or the identity as a quaternion.
    float cur[4] = {0, 0, 0, 1};
    Read(i, cur);
    Slot& s = S(i);
    if (s.serial != serial) return;
    const Cold& c = _cold[i];
    float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
    switch (s.kind) {
        case Motion::Lerp:
        case Motion::EulerTurn:
        case Motion::Jump:
            for (int k = 0; k < s.width; ++k) {
                from[k] = cur[k];
                to[k] = (s.flags & kRelative) ? cur[k] + c.param[k] : c.param[k];
            }
            break;
        case Motion::Slerp: {
            Quat q = ToQuat(cur).Normalized();
            FromQuat(q, from);
            // A relative rotation is multiplied on the right of the start; RecomputeEnd() and
            // From() must keep the same order.
            FromQuat((s.flags & kRelative) ? q * ToQuat(c.param) : ToQuat(c.param), to);
            break;
        }
        case Motion::Punch:
        case Motion::Shake:
            // Punch and shake swing around the start and return to it; their parameters are
            // amplitudes, not end values.
            for (int k = 0; k < s.width; ++k) from[k] = to[k] = cur[k];
            break;
        case Motion::None: break;
    }
    SetEnds(i, from, to);
    s.flags |= kStarted;
}

void TweenModule::SetEnds(uint32_t i, const float* from, const float* to) {
    Cold& c = _cold[i];
    std::copy(from, from + 4, c.from);
    std::copy(to, to + 4, c.to);
    // The slot mirrors the first component for the fast path, so the ends must be changed through
    // here to keep both copies equal.
    S(i).from0 = from[0];
    S(i).to0 = to[0];
}

// Applies a changed relative flag to a running tween: with start 2 and given value 5, the end is 7
// when relative and 5 when not. Before the start there is nothing to redo, since Start() reads the
// flag itself.
void TweenModule::RecomputeEnd(uint32_t i) {
    const Slot& s = S(i);
    const Cold& c = _cold[i];
    if (!(s.flags & kStarted) || (s.flags & (kFrom | kAdditive))) return;
    float to[4];
    std::copy(std::begin(c.to), std::end(c.to), to);
    if (IsLerpLike(s.kind)) {
        for (int k = 0; k < s.width; ++k) to[k] = (s.flags & kRelative) ? c.from[k] + c.param[k] : c.param[k];
    } else if (s.kind == Motion::Slerp) {
        FromQuat((s.flags & kRelative) ? ToQuat(c.from) * ToQuat(c.param) : ToQuat(c.param), to);
    } else {
        return;
    }
    float from[4];
    std::copy(std::begin(c.from), std::end(c.from), from);
    SetEnds(i, from, to);
}

void TweenModule::Evaluate(const Slot& s, const Cold& cold, float* out) const {
    // The same time formula as the fast path, so both give the same values; the end is exact.
    float t = s.position >= s.duration ? 1.0f : float(s.position) * s.invDuration;
    // Odd loops run in reverse. With 2 loops the tween finishes in loop 1 at t = 1, turned into 0,
    // so it ends on its start value.
    if (s.loopType == LoopType::Yoyo && (s.loop & 1)) t = 1 - t;
    const Cold* c = &cold;
    const float e = detail::EaseValue(s.ease, t, c->easeAmount, c->easePeriod, &c->curve);
    const float inc = s.loopType == LoopType::Incremental ? float(s.loop) : 0.0f;
    switch (s.kind) {
        case Motion::Lerp:
        case Motion::EulerTurn:
            for (int k = 0; k < s.width; ++k) out[k] = c->from[k] + (c->to[k] - c->from[k]) * (e + inc);
            break;
        case Motion::Slerp: {
            Quat a = ToQuat(c->from), b = ToQuat(c->to);
            // Carries on from the rotation the earlier loops reached. With a 90 degree step, loop
            // 2 runs from 180 to 270 degrees beyond the original start.
            if (inc > 0) {
                Quat step = Quat::Inverse(a) * b;
                a = a * Power(step, s.loop);
                b = a * step;
            }
            FromQuat(Quat::SlerpUnclamped(a, b, e), out);
            break;
        }
        case Motion::Punch: {
            // Some eases leave the range 0 to 1, while the wave is defined only inside it. The two
            // aux values are vibrato and elasticity.
            float w = PunchWave(Clamp01(e), c->aux[0], c->aux[1]);
            for (int k = 0; k < s.width; ++k) out[k] = c->from[k] + c->param[k] * w;
            break;
        }
        case Motion::Shake: {
            Vec3 strength{c->param[0], s.width > 1 ? c->param[1] : 0, s.width > 2 ? c->param[2] : 0};
            // The aux values are vibrato, randomness and the fade switch.
            Vec3 o = ShakeOffset(Clamp01(e), c->seed, strength, c->aux[0], c->aux[1], c->aux[2] != 0,
                                 (s.flags & kPlanar) != 0);
            for (int k = 0; k < s.width; ++k) out[k] = c->from[k] + o[k];
            break;
        }
        case Motion::Jump: {
            for (int k = 0; k < s.width; ++k) out[k] = c->from[k] + (c->to[k] - c->from[k]) * (e + inc);
            // The arc uses plain time rather than eased progress, so the hops are equally long
            // whatever the ease does to the travel. The aux values are height and number of hops.
            if (s.width > 1) out[1] += c->aux[0] * JumpArc(t, c->aux[1]);
            break;
        }
        case Motion::None: break;
    }
}

// Returns false only when the tween died while its property was being read. After true the setter
// may still have killed it, which is why Step(), Goto() and Complete() compare the serial
// themselves.
bool TweenModule::ApplyCurrent(uint32_t i) {
    const Slot& s = S(i);
    if (s.kind == Motion::None || !(s.flags & kStarted)) return true;
    float v[4] = {0, 0, 0, 1};
    Evaluate(s, _cold[i], v);
    if (s.flags & kAdditive) {
        Cold& c = _cold[i];
        float delta[4];
        for (int k = 0; k < s.width; ++k) {
            // Only the change since the last update is added to the present value. With a total of
            // 10, going from progress 0.3 to 0.5 adds 2, on top of whatever other tweens or code
            // did to the property meanwhile.
            delta[k] = v[k] - c.last[k];
            c.last[k] = v[k];
        }
        const uint32_t serial = s.serial;
        float cur[4] = {0, 0, 0, 1};
        Read(i, cur);
        if (S(i).serial != serial) return false;
        for (int k = 0; k < S(i).width; ++k) cur[k] += delta[k];
        Write(i, cur);
        return true;
    }
    Write(i, v);
    return true;
}

void TweenModule::Write(uint32_t i, const float* v) {
    const Slot& s = S(i);
    switch (s.accessor) {
        case Accessor::None: return;
        case Accessor::Field:
            if (s.field) *s.field = v[0];
            return;
        case Accessor::Callable: {
            Setter& set = _cold[i].setter;
            if (!set) return;
            Guarded("Tween setter", [&] { set(v); });
            return;
        }
        default: break;
    }
    // Resolved on each write, so a destroyed target gives null and the value is dropped.
    auto* t = dynamic_cast<Transform*>(ObjectTable::Resolve(s.target));
    if (!t) return;
    switch (s.accessor) {
        case Accessor::Position: t->SetPosition(ToVec3(v)); break;
        case Accessor::LocalPosition: t->SetLocalPosition(ToVec3(v)); break;
        case Accessor::LocalScale: t->SetLocalScale(ToVec3(v)); break;
        case Accessor::Rotation:
            // Full-turn tweens keep Euler angles as their value and convert them only here; other
            // rotations carry a quaternion, brought back to unit length.
            t->SetRotation(s.kind == Motion::EulerTurn ? Quat::FromEuler(ToVec3(v)) : ToQuat(v).Normalized());
            break;
        case Accessor::LocalRotation:
            t->SetLocalRotation(s.kind == Motion::EulerTurn ? Quat::FromEuler(ToVec3(v)) : ToQuat(v).Normalized());
            break;
        default: break;
    }
}

// Leaves `out` as it was when there is nothing to read from, so callers fill it with usable values
// first.
void TweenModule::Read(uint32_t i, float* out) {
    const Slot& s = S(i);
    switch (s.accessor) {
        case Accessor::None: return;
        case Accessor::Field:
            if (s.field) out[0] = *s.field;
            return;
        case Accessor::Callable: {
            Getter& get = _cold[i].getter;
            if (!get) return;
            Guarded("Tween getter", [&] { get(out); });
            return;
        }
        default: break;
    }
    auto* t = dynamic_cast<Transform*>(ObjectTable::Resolve(s.target));
    if (!t) return;
    switch (s.accessor) {
        case Accessor::Position: FromVec3(t->position(), out); break;
        case Accessor::LocalPosition: FromVec3(t->localPosition(), out); break;
        case Accessor::LocalScale: FromVec3(t->localScale(), out); break;
        case Accessor::Rotation:
            // Reading angles rather than a quaternion lets the interpolation count turns, so an
            // end of 360 stays different from 0.
            if (s.kind == Motion::EulerTurn) FromVec3(t->eulerAngles(), out);
            else FromQuat(t->rotation(), out);
            break;
        case Accessor::LocalRotation:
            if (s.kind == Motion::EulerTurn) FromVec3(t->localEulerAngles(), out);
            else FromQuat(t->localRotation(), out);
            break;
        default: break;
    }
}

void TweenModule::FinishForward(uint32_t i) {
    const uint32_t serial = S(i).serial;
    RunList(i, kCompleteList);
    const Slot& s = S(i);
    // A completion callback may have restarted or killed it.
    if (s.serial == serial && (s.flags & kComplete) && (s.flags & kAutoKill)) KillSlot(i, true);
}

// Runs one callback list of a tween. The scope keeps its nodes from being freed or unlinked
// meanwhile, even if a callback kills the tween or removes itself.
void TweenModule::RunList(uint32_t i, int list) {
    BusyScope busy(*this);
    const uint32_t last = _cold[i].tail[list];
    for (uint32_t n = _cold[i].head[list]; n != kNone;) {
        Node& node = _nodes[n];
        if (!node.removed) {
            if (node.hasOwner && !ObjectTable::Resolve(node.owner)) {
                // Only marked, since the list is in use; the node is freed together with its
                // tween.
                node.removed = true;
            } else {
                Guarded("Tween callback", node.fn);
            }
        }
        // Callbacks appended meanwhile wait for the next time the list runs.
        if (n == last) break;
        n = _nodes[n].next;
    }
}

// The tween leaves its list and its handles go dead before the kill callbacks run, so a callback
// that kills it again does nothing. The scope holds back the queued release until those callbacks
// are done.
void TweenModule::KillSlot(uint32_t i, bool callbacks) {
    if (S(i).serial == 0) return;
    BusyScope busy(*this);
    Unlist(i);
    _handles.Retire(i);  // every handle reads inactive from here on, also inside the kill callbacks
    Release(i);
    if (callbacks) RunList(i, kKillList);
}

// ---- global operations ----------------------------------------------------------------------

int TweenModule::KillMatching(bool complete, bool (*match)(const TweenModule&, uint32_t, const void*), const void* arg) {
    BusyScope busy(*this);
    // Matches are collected first, because the kills below run user code that can change the
    // lists.
    _scratch.clear();
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        if (S(i).serial != 0 && match(*this, i, arg)) _scratch.push_back({i, S(i).serial});
    }
    // Oldest first, so kill callbacks run in creation order.
    std::sort(_scratch.begin(), _scratch.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    int count = 0;
    for (size_t k = 0; k < _scratch.size(); ++k) {
        Entry e = _scratch[k];
        // A callback of an earlier kill may already have removed this one; it isn't counted then.
        if (S(e.index).serial != e.serial) continue;
        ++count;
        Kill(Tween(e.index, e.serial), complete);
    }
    return count;
}

int TweenModule::KillAll(bool complete) {
    return KillMatching(complete, [](const TweenModule&, uint32_t, const void*) { return true; }, nullptr);
}

int TweenModule::KillTarget(ObjectId target, bool complete) {
    return KillMatching(
        complete,
        [](const TweenModule& m, uint32_t i, const void* arg) {
            const Slot& s = m.S(i);
            return (s.flags & kHasTarget) && s.target == *static_cast<const ObjectId*>(arg);
        },
        &target);
}

int TweenModule::KillId(std::string_view id, bool complete) {
    return KillMatching(
        complete,
        [](const TweenModule& m, uint32_t i, const void* arg) {
            return m._cold[i].id == *static_cast<const std::string_view*>(arg);
        },
        &id);
}

int TweenModule::CountTarget(ObjectId target, bool playingOnly) const {
    int n = 0;
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        const Slot& s = S(i);
        if (s.serial != 0 && (s.flags & kHasTarget) && s.target == target && (!playingOnly || (s.flags & kPlaying))) ++n;
    }
    return n;
}

int TweenModule::CountId(std::string_view id, bool playingOnly) const {
    int n = 0;
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        const Slot& s = S(i);
        if (s.serial != 0 && _cold[i].id == id && (!playingOnly || (s.flags & kPlaying))) ++n;
    }
    return n;
}

void TweenModule::FindId(std::string_view id, std::vector<Tween>& out) const {
    out.clear();
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        if (S(i).serial != 0 && _cold[i].id == id) out.push_back(HandleOf(i));
    }
    // Pool indices are reused, so index order isn't creation order.
    std::sort(out.begin(), out.end(), [](Tween a, Tween b) { return a._serial < b._serial; });
}

int TweenModule::PauseAll() {
    int n = 0;
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        if (S(i).serial != 0 && (S(i).flags & kPlaying)) {
            S(i).flags &= ~kPlaying;
            ++n;
        }
    }
    return n;
}

int TweenModule::PlayAll() {
    int n = 0;
    for (uint32_t i = 1; i <= _handles.Count(); ++i) {
        const Slot& s = S(i);
        if (s.serial != 0 && !(s.flags & kPlaying)) {
            Play(HandleOf(i), 0);
            // Play() leaves some tweens paused, such as those completed forwards or standing at
            // their start in backward direction, so the flag is read again before counting.
            if (S(i).flags & kPlaying) ++n;
        }
    }
    return n;
}

// ---- handle operations ----------------------------------------------------------------------

void TweenModule::SetEase(Tween t, Ease ease, float amount, float period) {
    if (Slot* s = Find(t)) {
        // An ease outside the known kinds falls back to linear.
        s->ease = ease.kind() < Ease::Count ? ease : Ease(Ease::Linear);
        RefreshShape(*s);
        _cold[t._index].easeAmount = amount;
        _cold[t._index].easePeriod = period;
    }
}

void TweenModule::SetCurve(Tween t, const AnimationCurve& curve) {
    if (Slot* s = Find(t)) {
        s->ease = Ease::Curve;
        RefreshShape(*s);
        _cold[t._index].curve = curve;
    }
}

void TweenModule::SetLoops(Tween t, int loops, LoopType type) {
    if (Slot* s = Find(t)) {
        int32_t& n = s->loops;
        // Stored as -1 for endless or as a count of at least 1, which the loop arithmetic
        // elsewhere relies on.
        n = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
        // Cutting the count while a later loop plays moves the tween into the new last loop: in
        // loop 4, a new count of 3 gives loop 2.
        if (n > 0 && s->loop >= n) s->loop = n - 1;
    }
}

void TweenModule::SetDelay(Tween t, float seconds) {
    if (Slot* s = Find(t)) {
        Cold& c = _cold[t._index];
        c.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
        // Once started, a new delay only matters to a later Restart() or Rewind() that includes
        // it. Before that, the time already waited counts: 0.2 waited against a new delay of 0.1
        // means the delay is over.
        if (!(s->flags & kStarted)) {
            if (c.delay > c.delayElapsed) s->flags &= ~kDelayDone;
            else s->flags |= kDelayDone;
        }
    }
}

void TweenModule::SetRelative(Tween t, bool relative) {
    if (Slot* s = Find(t)) {
        s->flags = relative ? (s->flags | kRelative) : (s->flags & ~kRelative);
        RecomputeEnd(t._index);
    }
}

void TweenModule::SetAutoKill(Tween t, bool on) {
    if (Slot* s = Find(t)) s->flags = on ? (s->flags | kAutoKill) : (s->flags & ~kAutoKill);
}

void TweenModule::SetUpdate(Tween t, UpdateType type) {
    Slot* s = Find(t);
    if (!s || s->update == type) return;
    BusyScope busy(*this);
    // Copied before Unlist() sets the serial to 0; the copy carries the tween's whole running
    // state into the new list.
    Slot moved = *s;
    Unlist(t._index);
    moved.update = type;
    Enlist(t._index, moved);
    // The new list may still be due in this frame, and its delta must not advance the tween for
    // time already played.
    Hold(t._index);
}

void TweenModule::SetRealTime(Tween t, bool on) {
    if (Slot* s = Find(t)) s->flags = on ? (s->flags | kRealTime) : (s->flags & ~kRealTime);
}

void TweenModule::SetId(Tween t, std::string_view id) {
    if (Find(t)) _cold[t._index].id.assign(id);
}

void TweenModule::SetTarget(Tween t, const Object& target) {
    // Only a tween without one takes a target: getters, setters and fields of the first target
    // would outlive it if it were replaced.
    Slot* s = Find(t);
    if (!s || (s->flags & kHasTarget)) return;
    s->flags |= kHasTarget;
    s->target = target.id();
}

void TweenModule::From(Tween t) {
    Slot* s = Find(t);
    // Once started the ends are fixed, and an additive tween has no end value to swap with.
    if (!s || (s->flags & (kStarted | kAdditive))) return;
    if (!IsLerpLike(s->kind) && s->kind != Motion::Slerp) return;
    BusyScope busy(*this);
    float cur[4] = {0, 0, 0, 1};
    Read(t._index, cur);
    s = Find(t);
    if (!s) return;
    const Cold& c = _cold[t._index];
    float from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
    if (s->kind == Motion::Slerp) {
        Quat now = ToQuat(cur).Normalized();
        FromQuat(now, to);
        FromQuat((s->flags & kRelative) ? now * ToQuat(c.param) : ToQuat(c.param), from);
    } else {
        for (int k = 0; k < s->width; ++k) {
            to[k] = cur[k];
            // Example: current value 2 and given value 10, relative, make the tween run from 12 to
            // 2.
            from[k] = (s->flags & kRelative) ? cur[k] + c.param[k] : c.param[k];
        }
    }
    SetEnds(t._index, from, to);
    // Marking it started keeps Start() from overwriting the swapped ends, and kFrom makes
    // RecomputeEnd() leave them alone.
    s->flags |= kFrom | kStarted;
    ApplyCurrent(t._index);
}

CallbackId TweenModule::AddCallback(Tween t, int list, Callback fn, const Object* owner) {
    Slot* s = Find(t);
    if (!s || !fn) return {};
    uint32_t n;
    if (!_freeNodes.empty()) {
        n = _freeNodes.back();
        _freeNodes.pop_back();
    } else {
        _nodes.Grow();
        n = uint32_t(_nodes.size() - 1);
    }
    // Starts at 1 and skips 0 on wrapping, since a CallbackId with serial 0 reads as none.
    static uint32_t nextSerial = 1;
    Node& node = _nodes[n];
    node.fn = std::move(fn);
    node.next = kNone;
    node.serial = nextSerial++;
    if (nextSerial == 0) nextSerial = 1;
    node.removed = false;
    node.hasOwner = owner != nullptr;
    node.owner = owner ? owner->id() : ObjectId{};
    Cold& c = _cold[t._index];
    if (c.tail[list] == kNone) {
        c.head[list] = n;
    } else {
        _nodes[c.tail[list]].next = n;
    }
    c.tail[list] = n;
    // Takes the tween off the fast path, which doesn't run callbacks.
    if (list == kUpdateList) s->flags |= kHasUpdate;
    return {n, node.serial};
}

bool TweenModule::RemoveUpdateCallback(Tween t, CallbackId id) {
    Slot* s = Find(t);
    if (!s || !id) return false;
    Cold& c = _cold[t._index];
    uint32_t prev = kNone;
    bool anyLeft = false, removed = false;
    for (uint32_t n = c.head[kUpdateList]; n != kNone;) {
        Node& node = _nodes[n];
        uint32_t next = node.next;
        // The serial is compared as well, because the node may have been reused for another
        // callback.
        if (!removed && n == id.node && node.serial == id.serial && !node.removed) {
            removed = true;
            if (_busy == 0) {
                // Nothing runs: unlink now so attach-detach cycles don't grow the list.
                if (prev == kNone) c.head[kUpdateList] = next;
                else _nodes[prev].next = next;
                if (c.tail[kUpdateList] == n) c.tail[kUpdateList] = prev;
                node.fn.Reset();
                node.serial = 0;
                _freeNodes.push_back(n);
                n = next;
                continue;
            }
            // A list may be running, so the links stay and RunList() passes over the node.
            node.removed = true;
        } else if (!node.removed) {
            anyLeft = true;
        }
        prev = n;
        n = next;
    }
    // With no update callback left, the tween can use the fast path again.
    if (removed && !anyLeft) s->flags &= ~kHasUpdate;
    return removed;
}

// A positive direction means forwards, a negative one backwards, and 0 keeps the present one.
void TweenModule::Play(Tween t, int direction) {
    Slot* s = Find(t);
    if (!s) return;
    if (direction > 0) s->flags &= ~kBackwards;
    if (direction < 0) s->flags |= kBackwards;
    const bool backwards = s->flags & kBackwards;
    if (!backwards && (s->flags & kComplete)) return;  // completed forwards: stays at its end
    // Already at the start, or without one, so there is nothing to play back.
    if (backwards && (!(s->flags & kStarted) || (s->loop == 0 && s->position <= 0))) {
        s->flags &= ~kPlaying;
        return;
    }
    if (backwards) s->flags &= ~kComplete;
    if (!(s->flags & kPlaying)) {
        s->flags |= kPlaying;
        // Only on resuming; holding a tween that is already playing would cost it a frame of
        // progress.
        Hold(t._index);
    }
}

void TweenModule::Pause(Tween t) {
    if (Slot* s = Find(t)) s->flags &= ~kPlaying;
}

// kStarted and the ends are kept, so a tween that ran before starts again from its original value,
// not from where the property is now. One that hasn't started yet writes nothing here.
void TweenModule::Restart(Tween t, bool includeDelay) {
    Slot* s = Find(t);
    if (!s) return;
    BusyScope busy(*this);
    s->position = 0;
    s->loop = 0;
    s->flags = (s->flags & ~(kComplete | kBackwards)) | kPlaying;
    Hold(t._index);
    if (includeDelay && _cold[t._index].delay > 0) {
        _cold[t._index].delayElapsed = 0;
        s->flags &= ~kDelayDone;
    } else {
        s->flags |= kDelayDone;
    }
    ApplyCurrent(t._index);
}

// Without includeDelay the state of the delay is left alone, so one that isn't over yet still
// runs, whereas Restart() would skip it.
void TweenModule::Rewind(Tween t, bool includeDelay) {
    Slot* s = Find(t);
    if (!s) return;
    BusyScope busy(*this);
    s->position = 0;
    s->loop = 0;
    s->flags &= ~(kComplete | kBackwards | kPlaying);
    if (includeDelay && _cold[t._index].delay > 0) {
        _cold[t._index].delayElapsed = 0;
        s->flags &= ~kDelayDone;
    }
    ApplyCurrent(t._index);
}

void TweenModule::Goto(Tween t, double seconds, bool andPlay) {
    Slot* s = Find(t);
    if (!s) return;
    BusyScope busy(*this);
    const uint32_t serial = s->serial;
    s->flags |= kDelayDone;
    if (!(s->flags & kStarted)) {
        Start(t._index);
        s = Find(t);
        if (!s) return;
    }
    // NaN and negative times become 0; positive infinity is kept.
    if (!std::isfinite(seconds) || seconds < 0) seconds = seconds > 0 ? INFINITY : 0;
    const int32_t loops = s->loops;
    const double total = loops < 0 ? INFINITY : double(loops) * s->duration;
    bool end = false;
    if (seconds + kEps >= total) {
        s->loop = loops - 1;
        s->position = s->duration;
        end = true;
    } else if (s->duration <= 0) {
        s->position = 0;
    } else {
        // Example: duration 2 and 5 seconds give loop 2 at position 1. The loop number is capped
        // to fit its integer type.
        double loop = std::floor(seconds / s->duration);
        s->loop = int32_t(std::min(loop, double(INT32_MAX)));
        s->position = seconds - loop * s->duration;
    }
    s->flags &= ~kComplete;
    if (end) {
        s->flags = (s->flags | kComplete) & ~(kPlaying | kBackwards);
    } else if (andPlay) {
        // Held only if it was paused, as in Play().
        if (!(s->flags & kPlaying)) Hold(t._index);
        s->flags |= kPlaying;
    } else {
        s->flags &= ~kPlaying;
    }
    if (!ApplyCurrent(t._index) || S(t._index).serial != serial) return;
    if (end) FinishForward(t._index);
}

void TweenModule::Complete(Tween t) {
    Slot* s = Find(t);
    // A tween already at its end doesn't run its completion callbacks a second time.
    if (!s || (s->flags & kComplete)) return;
    BusyScope busy(*this);
    const uint32_t serial = s->serial;
    s->flags |= kDelayDone;
    if (!(s->flags & kStarted)) {
        Start(t._index);
        s = Find(t);
        if (!s) return;
    }
    // An endless tween has no last loop, so it finishes the one it is in.
    if (s->loops > 0) s->loop = s->loops - 1;
    s->position = s->duration;
    s->flags = (s->flags | kComplete) & ~(kPlaying | kBackwards);
    if (!ApplyCurrent(t._index) || S(t._index).serial != serial) return;
    FinishForward(t._index);
}

void TweenModule::Kill(Tween t, bool complete) {
    if (!Find(t)) return;
    BusyScope busy(*this);
    if (complete) Complete(t);
    // Completing may already have killed it through auto-kill or a callback; looking it up again
    // keeps the kill callbacks from running twice.
    if (Find(t)) KillSlot(t._index, true);
}

bool TweenModule::IsPlaying(Tween t) const {
    const Slot* s = Find(t);
    return s && (s->flags & kPlaying);
}

bool TweenModule::IsComplete(Tween t) const {
    const Slot* s = Find(t);
    return s && (s->flags & kComplete);
}

bool TweenModule::IsBackwards(Tween t) const {
    const Slot* s = Find(t);
    return s && (s->flags & kBackwards);
}

double TweenModule::Elapsed(Tween t, bool includeLoops) const {
    const Slot* s = Find(t);
    if (!s) return 0;
    // Example: duration 2, loop 1 and position 0.5 give 2.5 seconds, or 0.5 without the earlier
    // loops.
    return includeLoops ? double(s->loop) * s->duration + s->position : s->position;
}

double TweenModule::Duration(Tween t, bool includeLoops) const {
    const Slot* s = Find(t);
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    const int32_t loops = s->loops;
    if (loops < 0) return s->duration > 0 ? INFINITY : 0;
    return double(loops) * s->duration;
}

int TweenModule::CompletedLoops(Tween t) const {
    const Slot* s = Find(t);
    if (!s) return 0;
    // On completion `loop` is still the index of the last loop, which has now been played in full.
    return (s->flags & kComplete) ? s->loop + 1 : s->loop;
}

float TweenModule::Delay(Tween t) const {
    return Find(t) ? _cold[t._index].delay : 0;
}

int TweenModule::Loops(Tween t) const {
    const Slot* s = Find(t);
    return s ? s->loops : 0;
}

UpdateType TweenModule::GetUpdateType(Tween t) const {
    const Slot* s = Find(t);
    return s ? s->update : UpdateType::Frame;
}

// The view points into the tween's own record, so it is good only until the id changes or the
// tween is released.
std::string_view TweenModule::GetId(Tween t) const { return Find(t) ? std::string_view(_cold[t._index].id) : std::string_view(); }

}  // namespace Engine::Tweening
