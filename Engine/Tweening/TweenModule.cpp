#include "Engine/Tweening/TweenModule.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Quat.h"
#include "Engine/Tweening/TweenDefaults.h"

namespace Engine::Tweening {

namespace {

// Sums of float frame times fall a hair short of round durations; within this they count.
constexpr double kEps = 1e-6;
constexpr uint64_t kNever = ~uint64_t(0);
constexpr uint64_t kPhysicsStamp = uint64_t(1) << 62;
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
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    float w = q.w > 1 ? 1 : q.w;
    float half = std::acos(w);
    float s = std::sin(half);
    if (s < 1e-7f) return Quat::Identity();
    float h = half * float(n);
    float k = std::sin(h) / s;
    return {q.x * k, q.y * k, q.z * k, std::cos(h)};
}

// Uniform [0, 1) from a seed and a counter, so shake points need no storage.
float Hash01(uint32_t seed, uint32_t n) {
    uint64_t z = (uint64_t(seed) << 32 | n) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(uint32_t(z >> 40)) * (1.0f / 16777216.0f);
}

// Swings towards the punch, back past the start (scaled by elasticity) and so on, each swing
// smaller, ending at the start. vibrato = swings after the first.
float PunchWave(float u, float vibrato, float elasticity) {
    if (u <= 0 || u >= 1) return 0;
    float swings = std::round(vibrato < 0 ? 0 : (vibrato > 1000 ? 1000 : vibrato)) + 1;
    float x = u * swings;
    float k = std::floor(x);
    if (k >= swings) k = swings - 1;
    float local = x - k;
    float size = std::sin(local * kPi) * (1 - k / swings);
    bool back = int(k) % 2 == 1;
    return back ? -size * Clamp01(elasticity) : size;
}

// Offset of shake point j (1..n): alternating sides, jittered by `randomness` degrees.
Vec3 ShakePoint(uint32_t seed, uint32_t j, uint32_t points, Vec3 strength, float randomness, bool fade,
                bool planar) {
    float jitter = (Hash01(seed, 2 * j) * 2 - 1) * Clamp01(randomness / 180.0f);
    Vec3 dir;
    if (planar) {
        float base = Hash01(seed, 0) * 2 * kPi + (j % 2 == 0 ? kPi : 0);
        float a = base + jitter * kPi;
        dir = {std::cos(a), std::sin(a), 0};
    } else {
        float z0 = Hash01(seed, 1) * 2 - 1, p0 = Hash01(seed, 3) * 2 * kPi;
        float r0 = std::sqrt(1 - z0 * z0);
        Vec3 base{r0 * std::cos(p0), r0 * std::sin(p0), z0};
        if (j % 2 == 0) base = -base;
        float z = Hash01(seed, 2 * j + 1) * 2 - 1, p = Hash01(seed, 2 * j + 4) * 2 * kPi;
        float r = std::sqrt(1 - z * z);
        Vec3 other{r * std::cos(p), r * std::sin(p), z};
        float w = std::fabs(jitter);
        dir = (base * (1 - w) + other * w).Normalized();
        if (dir == Vec3::Zero()) dir = base;
    }
    float scale = fade ? 1 - float(j) / float(points + 1) : 1;
    return Vec3::Scale(dir, strength) * scale;
}

Vec3 ShakeOffset(float u, uint32_t seed, Vec3 strength, float vibrato, float randomness, bool fade, bool planar) {
    if (u <= 0 || u >= 1) return Vec3::Zero();
    uint32_t points = uint32_t(std::round(vibrato < 1 ? 1 : (vibrato > 10000 ? 10000 : vibrato)));
    float x = u * float(points + 1);
    uint32_t k = uint32_t(x);
    if (k > points) k = points;
    float f = x - float(k);
    auto at = [&](uint32_t j) {
        return j == 0 || j > points ? Vec3::Zero() : ShakePoint(seed, j, points, strength, randomness, fade, planar);
    };
    return Vec3::LerpUnclamped(at(k), at(k + 1), f);
}

float JumpArc(float t, float count) {
    if (t <= 0 || t >= 1) return 0;
    float n = std::round(count < 1 ? 1 : (count > 10000 ? 10000 : count));
    float x = t * n;
    float k = std::floor(x);
    if (k >= n) k = n - 1;
    float f = x - k;
    return 4 * f * (1 - f);
}

bool IsLerpLike(Motion k) { return k == Motion::Lerp || k == Motion::EulerTurn || k == Motion::Jump; }

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

TweenModule::TweenModule() {
    _slots.resize(1);
    _cold.resize(1);
    Application& app = Application::Current();
    _hooks[0] = app.AddHook(FrameHook::FrameTweens, [this] { Update(UpdateType::Frame); });
    _hooks[1] = app.AddHook(FrameHook::LateTweens, [this] { Update(UpdateType::Late); });
    _hooks[2] = app.AddHook(FrameHook::PhysicsTweens, [this] { Update(UpdateType::Physics); });
    _current = this;
    try {
        if (auto* d = Assets::Load<TweenDefaults>("TweenDefaults")) {
            defaultEase = d->defaultEase;
            autoPlay = d->autoPlay;
            autoKill = d->autoKill;
        }
    } catch (const std::exception& e) {
        Log::Exception("Tween defaults", e);
    }
}

TweenModule::~TweenModule() {
    if (_current == this) _current = nullptr;
    if (Application::Exists()) {
        for (int id : _hooks) Application::Current().RemoveHook(id);
    }
}

TweenModule& TweenModule::Current() {
    if (_current) return *_current;
    return Application::Current().Module<TweenModule>();
}

TweenModule* TweenModule::Existing() { return _current; }

size_t TweenModule::BytesPerTween() { return sizeof(Slot) + sizeof(Cold) + sizeof(Entry); }

// ---- slots ----------------------------------------------------------------------------------

uint32_t TweenModule::Allocate() {
    if (!_freeSlots.empty()) {
        uint32_t i = _freeSlots.back();
        _freeSlots.pop_back();
        return i;
    }
    _slots.emplace_back();
    _cold.emplace_back();
    return uint32_t(_slots.size() - 1);
}

void TweenModule::Release(uint32_t index) { _pendingRelease.push_back(index); }

void TweenModule::FlushReleases() {
    // Every release waits until no walk or callback is running, so a getter, setter or callback
    // is never destroyed while it executes.
    while (!_pendingRelease.empty()) {
        uint32_t i = _pendingRelease.back();
        _pendingRelease.pop_back();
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
                node.serial = 0;
                _freeNodes.push_back(n);
                n = next;
            }
            c.head[l] = c.tail[l] = kNone;
        }
        _slots[i] = Slot{};
        _freeSlots.push_back(i);
    }
}

struct TweenModule::BusyScope {
    TweenModule& m;
    explicit BusyScope(TweenModule& module) : m(module) { ++m._busy; }
    ~BusyScope() {
        if (--m._busy == 0) m.FlushReleases();
    }
};

uint64_t TweenModule::StampNow(UpdateType type) const {
    switch (type) {
        case UpdateType::Frame:
        case UpdateType::Late: return Time::FrameIndex();
        case UpdateType::Physics: return Time::InPhysicsStep() ? (kPhysicsStamp | Time::PhysicsStepIndex()) : kNever;
        case UpdateType::Manual: break;
    }
    return kNever;
}

void TweenModule::Enlist(uint32_t index) {
    Slot& s = _slots[index];
    OrderList& l = _lists[int(s.update)];
    if (!l.walking && l.dead > 64 && l.dead * 2 > l.entries.size()) Compact(l);
    Entry e{index, s.serial};
    if (l.entries.empty() || l.entries.back().serial < e.serial) {
        l.entries.push_back(e);
    } else if (l.walking) {
        // Inserting would shift the walk; append now and restore the order after it.
        l.entries.push_back(e);
        l.unsorted = true;
    } else {
        auto it = std::lower_bound(l.entries.begin(), l.entries.end(), e.serial,
                                   [](const Entry& a, uint32_t serial) { return a.serial < serial; });
        l.entries.insert(it, e);
    }
}

void TweenModule::Unlist(uint32_t index) {
    Slot& s = _slots[index];
    OrderList& l = _lists[int(s.update)];
    auto it = std::lower_bound(l.entries.begin(), l.entries.end(), s.serial,
                               [](const Entry& a, uint32_t serial) { return a.serial < serial; });
    for (; it != l.entries.end() && it->serial == s.serial; ++it) {
        if (it->index == index) {
            it->index = 0;
            ++l.dead;
        }
    }
    if (l.unsorted) {
        // The tail may hold entries appended during a walk.
        for (auto& e : l.entries) {
            if (e.index == index && e.serial == s.serial) {
                e.index = 0;
                ++l.dead;
            }
        }
    }
}

void TweenModule::Compact(OrderList& l) {
    size_t out = 0;
    for (const Entry& e : l.entries) {
        if (e.index != 0 && _slots[e.index].serial == e.serial) l.entries[out++] = e;
    }
    l.entries.resize(out);
    l.dead = 0;
    if (l.unsorted) {
        std::sort(l.entries.begin(), l.entries.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
        l.unsorted = false;
    }
}

bool TweenModule::TargetAlive(const Slot& s) const {
    return !(s.flags & kHasTarget) || ObjectTable::Resolve(s.target) != nullptr;
}

// ---- creation -------------------------------------------------------------------------------

Tween TweenModule::Create(TweenSpec&& spec) {
    uint32_t i = Allocate();
    Slot& s = _slots[i];
    s = Slot{};
    s.serial = _nextSerial++;
    if (_nextSerial == 0) _nextSerial = 1;
    s.kind = spec.kind;
    s.accessor = spec.accessor;
    s.width = spec.width < 1 ? 1 : (spec.width > 4 ? 4 : spec.width);
    s.duration = std::isfinite(spec.duration) && spec.duration > 0 ? spec.duration : 0;
    s.ease = defaultEase;
    s.easeAmount = kNaN;
    s.easePeriod = kNaN;
    s.field = spec.field;
    s.flags = kDelayDone | (autoPlay ? kPlaying : 0u) | (autoKill ? kAutoKill : 0u) |
              (spec.additive ? kAdditive : 0u) | (spec.planar ? kPlanar : 0u);
    if (spec.target) {
        s.flags |= kHasTarget;
        s.target = spec.target->id();
    }
    s.update = UpdateType::Frame;
    s.born = StampNow(s.update);
    Cold& c = _cold[i];
    c.getter = std::move(spec.getter);
    c.setter = std::move(spec.setter);
    std::copy(std::begin(spec.param), std::end(spec.param), c.param);
    std::copy(std::begin(spec.aux), std::end(spec.aux), c.aux);
    std::fill(std::begin(c.last), std::end(c.last), 0.0f);
    c.seed = spec.kind == Motion::Shake ? Random::Bits() : 0;
    Enlist(i);
    ++_live;
    return Tween(i, s.serial);
}

Tween TweenModule::DelayedCall(float delay, Callback fn, bool realTime) {
    TweenSpec spec;
    spec.kind = Motion::None;
    spec.duration = delay;
    Tween t = Create(std::move(spec));
    Slot& s = _slots[t._index];
    // A delayed call always runs and goes away, whatever the defaults say.
    s.flags |= kPlaying | kAutoKill | (realTime ? kRealTime : 0u);
    s.ease = Ease::Linear;
    if (fn) AddCallback(t, kCompleteList, std::move(fn), nullptr);
    return t;
}

// ---- the update -----------------------------------------------------------------------------

void TweenModule::Update(UpdateType type, float delta) {
    switch (type) {
        case UpdateType::Frame:
        case UpdateType::Late: Walk(type, Time::Delta(), Time::RealDelta()); break;
        case UpdateType::Physics: Walk(type, Time::Delta(), Time::Delta()); break;
        case UpdateType::Manual: {
            float d = std::isfinite(delta) && delta > 0 ? delta : 0;
            Walk(type, d, d);
            break;
        }
    }
}

void TweenModule::Walk(UpdateType type, float gameDelta, float realDelta) {
    OrderList& l = _lists[int(type)];
    if (l.walking) throw InvalidOperationError("Tweens of one update type can't be updated from inside their own update.");
    l.walking = true;
    struct WalkEnd {
        OrderList& l;
        ~WalkEnd() { l.walking = false; }
    } walkEnd{l};
    BusyScope busy(*this);
    // Manual tweens are born with kNever; no pass of theirs matches it.
    const uint64_t stamp = type == UpdateType::Manual ? kNever - 1 : StampNow(type);
    const size_t n = l.entries.size();  // tweens made meanwhile start on the next update
    for (size_t k = 0; k < n; ++k) {
        const Entry e = l.entries[k];
        if (e.index == 0) continue;
        Slot& s = _slots[e.index];
        if (s.serial != e.serial) continue;
        if ((s.flags & kHasTarget) && !ObjectTable::Resolve(s.target)) {
            KillSlot(e.index, false);
            continue;
        }
        if (!(s.flags & kPlaying)) continue;
        float dt = s.born == stamp ? 0.0f : ((s.flags & kRealTime) ? realDelta : gameDelta);
        Step(e.index, dt);
    }
    l.walking = false;
    if (l.dead > 0 || l.unsorted) Compact(l);
}

void TweenModule::Step(uint32_t i, float delta) {
    Slot* s = &_slots[i];
    const uint32_t serial = s->serial;
    bool reachedEnd = false, reachedStart = false;
    if (!(s->flags & kBackwards)) {
        double dt = delta;
        if (!(s->flags & kDelayDone)) {
            s->delayElapsed += dt;
            if (s->delayElapsed + kEps < s->delay) return;
            dt = std::max(0.0, s->delayElapsed - s->delay);
            s->delayElapsed = s->delay;
            s->flags |= kDelayDone;
        }
        if (!(s->flags & kStarted)) {
            Start(i);
            s = &_slots[i];
            if (s->serial != serial) return;
        }
        s->position += dt;
        if (s->position + kEps >= s->duration) {
            if (s->duration <= 0) {
                if (s->loops < 0) {
                    ++s->loop;
                    s->position = 0;
                } else {
                    s->loop = s->loops - 1;
                    s->position = 0;
                    reachedEnd = true;
                }
            } else {
                double wraps = std::floor((s->position + kEps) / s->duration);
                double left = s->loops < 0 ? INFINITY : double(s->loops - 1 - s->loop);
                if (wraps <= left) {
                    s->loop += int32_t(wraps);
                    s->position = std::max(0.0, s->position - wraps * s->duration);
                } else {
                    s->loop = s->loops - 1;
                    s->position = s->duration;
                    reachedEnd = true;
                }
            }
        }
    } else {
        if (!(s->flags & kStarted)) {
            s->flags &= ~kPlaying;
            return;
        }
        s->position -= delta;
        if (s->position < 0 && s->loop > 0 && s->duration > 0) {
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
        s->flags = (s->flags | kComplete) & ~kPlaying;
    } else if (reachedStart) {
        s->flags &= ~kPlaying;
    }
    if (!ApplyCurrent(i)) return;
    s = &_slots[i];
    if (s->serial != serial) return;
    if (s->flags & kHasUpdate) {
        RunList(i, kUpdateList);
        if (_slots[i].serial != serial) return;
    }
    if (reachedEnd && (_slots[i].flags & kComplete)) FinishForward(i);
}

void TweenModule::Start(uint32_t i) {
    Slot& s0 = _slots[i];
    const uint32_t serial = s0.serial;
    if (s0.kind == Motion::None) {
        s0.flags |= kStarted;
        return;
    }
    if (s0.flags & kAdditive) {
        // Runs from 0 to the change; the property itself is read on every update.
        Cold& c = _cold[i];
        for (int k = 0; k < s0.width; ++k) {
            s0.from[k] = 0;
            s0.to[k] = c.param[k];
            c.last[k] = 0;
        }
        s0.flags |= kStarted;
        return;
    }
    float cur[4] = {0, 0, 0, 1};
    Read(i, cur);
    Slot& s = _slots[i];
    if (s.serial != serial) return;
    const Cold& c = _cold[i];
    switch (s.kind) {
        case Motion::Lerp:
        case Motion::EulerTurn:
        case Motion::Jump:
            for (int k = 0; k < s.width; ++k) {
                s.from[k] = cur[k];
                s.to[k] = (s.flags & kRelative) ? cur[k] + c.param[k] : c.param[k];
            }
            break;
        case Motion::Slerp: {
            Quat from = ToQuat(cur).Normalized();
            FromQuat(from, s.from);
            FromQuat((s.flags & kRelative) ? from * ToQuat(c.param) : ToQuat(c.param), s.to);
            break;
        }
        case Motion::Punch:
        case Motion::Shake:
            for (int k = 0; k < s.width; ++k) s.from[k] = s.to[k] = cur[k];
            break;
        case Motion::None: break;
    }
    s.flags |= kStarted;
}

void TweenModule::RecomputeEnd(uint32_t i) {
    Slot& s = _slots[i];
    const Cold& c = _cold[i];
    if (!(s.flags & kStarted) || (s.flags & (kFrom | kAdditive))) return;
    if (IsLerpLike(s.kind)) {
        for (int k = 0; k < s.width; ++k) s.to[k] = (s.flags & kRelative) ? s.from[k] + c.param[k] : c.param[k];
    } else if (s.kind == Motion::Slerp) {
        FromQuat((s.flags & kRelative) ? ToQuat(s.from) * ToQuat(c.param) : ToQuat(c.param), s.to);
    }
}

void TweenModule::Evaluate(const Slot& s, const Cold* c, float* out) const {
    float t = s.duration > 0 ? float(s.position / double(s.duration)) : 1.0f;
    if (s.loopType == LoopType::Yoyo && (s.loop & 1)) t = 1 - t;
    const float e = EvaluateEase(s.ease, t, s.easeAmount, s.easePeriod, c ? &c->curve : nullptr);
    const float inc = s.loopType == LoopType::Incremental ? float(s.loop) : 0.0f;
    switch (s.kind) {
        case Motion::Lerp:
        case Motion::EulerTurn:
            for (int k = 0; k < s.width; ++k) out[k] = s.from[k] + (s.to[k] - s.from[k]) * (e + inc);
            break;
        case Motion::Slerp: {
            Quat a = ToQuat(s.from), b = ToQuat(s.to);
            if (inc > 0) {
                Quat step = Quat::Inverse(a) * b;
                a = a * Power(step, s.loop);
                b = a * step;
            }
            FromQuat(Quat::SlerpUnclamped(a, b, e), out);
            break;
        }
        case Motion::Punch: {
            float w = PunchWave(Clamp01(e), c->aux[0], c->aux[1]);
            for (int k = 0; k < s.width; ++k) out[k] = s.from[k] + c->param[k] * w;
            break;
        }
        case Motion::Shake: {
            Vec3 strength{c->param[0], s.width > 1 ? c->param[1] : 0, s.width > 2 ? c->param[2] : 0};
            Vec3 o = ShakeOffset(Clamp01(e), c->seed, strength, c->aux[0], c->aux[1], c->aux[2] != 0,
                                 (s.flags & kPlanar) != 0);
            for (int k = 0; k < s.width; ++k) out[k] = s.from[k] + o[k];
            break;
        }
        case Motion::Jump: {
            for (int k = 0; k < s.width; ++k) out[k] = s.from[k] + (s.to[k] - s.from[k]) * (e + inc);
            if (s.width > 1) out[1] += c->aux[0] * JumpArc(t, c->aux[1]);
            break;
        }
        case Motion::None: break;
    }
}

bool TweenModule::ApplyCurrent(uint32_t i) {
    const Slot& s = _slots[i];
    if (s.kind == Motion::None || !(s.flags & kStarted)) return true;
    const bool needsCold = s.ease == Ease::Curve || (s.kind != Motion::Lerp && s.kind != Motion::Slerp &&
                                                     s.kind != Motion::EulerTurn);
    float v[4] = {0, 0, 0, 1};
    Evaluate(s, needsCold ? &_cold[i] : nullptr, v);
    if (s.flags & kAdditive) {
        Cold& c = _cold[i];
        float delta[4];
        for (int k = 0; k < s.width; ++k) {
            delta[k] = v[k] - c.last[k];
            c.last[k] = v[k];
        }
        const uint32_t serial = s.serial;
        float cur[4] = {0, 0, 0, 1};
        Read(i, cur);
        if (_slots[i].serial != serial) return false;
        for (int k = 0; k < _slots[i].width; ++k) cur[k] += delta[k];
        Write(i, cur);
        return true;
    }
    Write(i, v);
    return true;
}

void TweenModule::Write(uint32_t i, const float* v) {
    const Slot& s = _slots[i];
    switch (s.accessor) {
        case Accessor::None: return;
        case Accessor::Field:
            if (s.field) *s.field = v[0];
            return;
        case Accessor::Callable: {
            Setter& set = _cold[i].setter;
            if (!set) return;
            try {
                set(v);
            } catch (const std::exception& e) {
                Log::Exception("Tween setter", e);
            }
            return;
        }
        default: break;
    }
    auto* t = dynamic_cast<Transform*>(ObjectTable::Resolve(s.target));
    if (!t) return;
    switch (s.accessor) {
        case Accessor::Position: t->SetPosition(ToVec3(v)); break;
        case Accessor::LocalPosition: t->SetLocalPosition(ToVec3(v)); break;
        case Accessor::LocalScale: t->SetLocalScale(ToVec3(v)); break;
        case Accessor::Rotation:
            t->SetRotation(s.kind == Motion::EulerTurn ? Quat::FromEuler(ToVec3(v)) : ToQuat(v).Normalized());
            break;
        case Accessor::LocalRotation:
            t->SetLocalRotation(s.kind == Motion::EulerTurn ? Quat::FromEuler(ToVec3(v)) : ToQuat(v).Normalized());
            break;
        default: break;
    }
}

void TweenModule::Read(uint32_t i, float* out) {
    const Slot& s = _slots[i];
    switch (s.accessor) {
        case Accessor::None: return;
        case Accessor::Field:
            if (s.field) out[0] = *s.field;
            return;
        case Accessor::Callable: {
            Getter& get = _cold[i].getter;
            if (!get) return;
            try {
                get(out);
            } catch (const std::exception& e) {
                Log::Exception("Tween getter", e);
            }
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
    const uint32_t serial = _slots[i].serial;
    RunList(i, kCompleteList);
    const Slot& s = _slots[i];
    // A completion callback may have restarted or killed it.
    if (s.serial == serial && (s.flags & kComplete) && (s.flags & kAutoKill)) KillSlot(i, true);
}

void TweenModule::RunList(uint32_t i, int list) {
    BusyScope busy(*this);
    const uint32_t last = _cold[i].tail[list];
    for (uint32_t n = _cold[i].head[list]; n != kNone;) {
        Node& node = _nodes[n];
        if (!node.removed) {
            if (node.hasOwner && !ObjectTable::Resolve(node.owner)) {
                node.removed = true;
            } else {
                try {
                    node.fn();
                } catch (const std::exception& e) {
                    Log::Exception("Tween callback", e);
                } catch (...) {
                    Log::Error("A tween callback threw a non-standard exception.");
                }
            }
        }
        // Callbacks appended meanwhile wait for the next time the list runs.
        if (n == last) break;
        n = _nodes[n].next;
    }
}

void TweenModule::KillSlot(uint32_t i, bool callbacks) {
    Slot& s = _slots[i];
    if (s.serial == 0) return;
    BusyScope busy(*this);
    s.flags &= ~kPlaying;
    Unlist(i);
    s.serial = 0;  // every handle reads inactive from here on, also inside the kill callbacks
    --_live;
    Release(i);
    if (callbacks) RunList(i, kKillList);
}

// ---- global operations ----------------------------------------------------------------------

int TweenModule::KillMatching(bool complete, bool (*match)(const TweenModule&, uint32_t, const void*), const void* arg) {
    BusyScope busy(*this);
    _scratch.clear();
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        if (_slots[i].serial != 0 && match(*this, i, arg)) _scratch.push_back({i, _slots[i].serial});
    }
    // Oldest first, so kill callbacks run in creation order.
    std::sort(_scratch.begin(), _scratch.end(), [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    int count = 0;
    for (size_t k = 0; k < _scratch.size(); ++k) {
        Entry e = _scratch[k];
        if (_slots[e.index].serial != e.serial) continue;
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
            const Slot& s = m._slots[i];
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
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.serial != 0 && (s.flags & kHasTarget) && s.target == target && (!playingOnly || (s.flags & kPlaying))) ++n;
    }
    return n;
}

int TweenModule::CountId(std::string_view id, bool playingOnly) const {
    int n = 0;
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.serial != 0 && _cold[i].id == id && (!playingOnly || (s.flags & kPlaying))) ++n;
    }
    return n;
}

void TweenModule::FindId(std::string_view id, std::vector<Tween>& out) const {
    out.clear();
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        if (_slots[i].serial != 0 && _cold[i].id == id) out.push_back(HandleOf(i));
    }
    std::sort(out.begin(), out.end(), [](Tween a, Tween b) { return a._serial < b._serial; });
}

int TweenModule::PauseAll() {
    int n = 0;
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        if (_slots[i].serial != 0 && (_slots[i].flags & kPlaying)) {
            _slots[i].flags &= ~kPlaying;
            ++n;
        }
    }
    return n;
}

int TweenModule::PlayAll() {
    int n = 0;
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.serial != 0 && !(s.flags & kPlaying)) {
            Play(HandleOf(i), 0);
            if (_slots[i].flags & kPlaying) ++n;
        }
    }
    return n;
}

// ---- handle operations ----------------------------------------------------------------------

void TweenModule::SetEase(Tween t, Ease ease, float amount, float period) {
    if (Slot* s = Find(t)) {
        s->ease = ease.kind() < Ease::Count ? ease : Ease(Ease::Linear);
        s->easeAmount = amount;
        s->easePeriod = period;
    }
}

void TweenModule::SetCurve(Tween t, const AnimationCurve& curve) {
    if (Slot* s = Find(t)) {
        s->ease = Ease::Curve;
        _cold[t._index].curve = curve;
    }
}

void TweenModule::SetLoops(Tween t, int loops, LoopType type) {
    if (Slot* s = Find(t)) {
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
        if (s->loops > 0 && s->loop >= s->loops) s->loop = s->loops - 1;
    }
}

void TweenModule::SetDelay(Tween t, float seconds) {
    if (Slot* s = Find(t)) {
        s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
        if (!(s->flags & kStarted)) {
            if (s->delay > s->delayElapsed) s->flags &= ~kDelayDone;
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
    Unlist(t._index);
    s->update = type;
    s->born = StampNow(type);
    Enlist(t._index);
}

void TweenModule::SetRealTime(Tween t, bool on) {
    if (Slot* s = Find(t)) s->flags = on ? (s->flags | kRealTime) : (s->flags & ~kRealTime);
}

void TweenModule::SetId(Tween t, std::string_view id) {
    if (Find(t)) _cold[t._index].id.assign(id);
}

void TweenModule::SetTarget(Tween t, const Object& target) {
    if (Slot* s = Find(t)) {
        s->flags |= kHasTarget;
        s->target = target.id();
    }
}

void TweenModule::From(Tween t) {
    Slot* s = Find(t);
    if (!s || (s->flags & (kStarted | kAdditive))) return;
    if (!IsLerpLike(s->kind) && s->kind != Motion::Slerp) return;
    BusyScope busy(*this);
    float cur[4] = {0, 0, 0, 1};
    Read(t._index, cur);
    s = Find(t);
    if (!s) return;
    const Cold& c = _cold[t._index];
    if (s->kind == Motion::Slerp) {
        Quat now = ToQuat(cur).Normalized();
        FromQuat(now, s->to);
        FromQuat((s->flags & kRelative) ? now * ToQuat(c.param) : ToQuat(c.param), s->from);
    } else {
        for (int k = 0; k < s->width; ++k) {
            s->to[k] = cur[k];
            s->from[k] = (s->flags & kRelative) ? cur[k] + c.param[k] : c.param[k];
        }
    }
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
        _nodes.emplace_back();
        n = uint32_t(_nodes.size() - 1);
    }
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
            node.removed = true;
        } else if (!node.removed) {
            anyLeft = true;
        }
        prev = n;
        n = next;
    }
    if (removed && !anyLeft) s->flags &= ~kHasUpdate;
    return removed;
}

void TweenModule::Play(Tween t, int direction) {
    Slot* s = Find(t);
    if (!s) return;
    if (direction > 0) s->flags &= ~kBackwards;
    if (direction < 0) s->flags |= kBackwards;
    const bool backwards = s->flags & kBackwards;
    if (!backwards && (s->flags & kComplete)) return;  // completed forwards: stays at its end
    if (backwards && (!(s->flags & kStarted) || (s->loop == 0 && s->position <= 0))) {
        s->flags &= ~kPlaying;
        return;
    }
    if (backwards) s->flags &= ~kComplete;
    if (!(s->flags & kPlaying)) {
        s->flags |= kPlaying;
        s->born = StampNow(s->update);
    }
}

void TweenModule::Pause(Tween t) {
    if (Slot* s = Find(t)) s->flags &= ~kPlaying;
}

void TweenModule::Restart(Tween t, bool includeDelay) {
    Slot* s = Find(t);
    if (!s) return;
    BusyScope busy(*this);
    s->position = 0;
    s->loop = 0;
    s->flags = (s->flags & ~(kComplete | kBackwards)) | kPlaying;
    s->born = StampNow(s->update);
    if (includeDelay && s->delay > 0) {
        s->delayElapsed = 0;
        s->flags &= ~kDelayDone;
    } else {
        s->flags |= kDelayDone;
    }
    ApplyCurrent(t._index);
}

void TweenModule::Rewind(Tween t, bool includeDelay) {
    Slot* s = Find(t);
    if (!s) return;
    BusyScope busy(*this);
    s->position = 0;
    s->loop = 0;
    s->flags &= ~(kComplete | kBackwards | kPlaying);
    if (includeDelay && s->delay > 0) {
        s->delayElapsed = 0;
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
    if (!std::isfinite(seconds) || seconds < 0) seconds = seconds > 0 ? INFINITY : 0;
    const double total = s->loops < 0 ? INFINITY : double(s->loops) * s->duration;
    bool end = false;
    if (seconds + kEps >= total) {
        s->loop = s->loops - 1;
        s->position = s->duration;
        end = true;
    } else if (s->duration <= 0) {
        s->position = 0;
    } else {
        double loop = std::floor(seconds / s->duration);
        s->loop = int32_t(std::min(loop, double(INT32_MAX)));
        s->position = seconds - loop * s->duration;
    }
    s->flags &= ~kComplete;
    if (end) {
        s->flags = (s->flags | kComplete) & ~(kPlaying | kBackwards);
    } else if (andPlay) {
        if (!(s->flags & kPlaying)) s->born = StampNow(s->update);
        s->flags |= kPlaying;
    } else {
        s->flags &= ~kPlaying;
    }
    if (!ApplyCurrent(t._index) || _slots[t._index].serial != serial) return;
    if (end) FinishForward(t._index);
}

void TweenModule::Complete(Tween t) {
    Slot* s = Find(t);
    if (!s || (s->flags & kComplete)) return;
    BusyScope busy(*this);
    const uint32_t serial = s->serial;
    s->flags |= kDelayDone;
    if (!(s->flags & kStarted)) {
        Start(t._index);
        s = Find(t);
        if (!s) return;
    }
    if (s->loops > 0) s->loop = s->loops - 1;
    s->position = s->duration;
    s->flags = (s->flags | kComplete) & ~(kPlaying | kBackwards);
    if (!ApplyCurrent(t._index) || _slots[t._index].serial != serial) return;
    FinishForward(t._index);
}

void TweenModule::Kill(Tween t, bool complete) {
    if (!Find(t)) return;
    BusyScope busy(*this);
    if (complete) Complete(t);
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
    return includeLoops ? double(s->loop) * s->duration + s->position : s->position;
}

double TweenModule::Duration(Tween t, bool includeLoops) const {
    const Slot* s = Find(t);
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    if (s->loops < 0) return s->duration > 0 ? INFINITY : 0;
    return double(s->loops) * s->duration;
}

int TweenModule::CompletedLoops(Tween t) const {
    const Slot* s = Find(t);
    if (!s) return 0;
    return (s->flags & kComplete) ? s->loop + 1 : s->loop;
}

float TweenModule::Delay(Tween t) const {
    const Slot* s = Find(t);
    return s ? s->delay : 0;
}

int TweenModule::Loops(Tween t) const {
    const Slot* s = Find(t);
    return s ? s->loops : 0;
}

UpdateType TweenModule::GetUpdateType(Tween t) const {
    const Slot* s = Find(t);
    return s ? s->update : UpdateType::Frame;
}

std::string_view TweenModule::GetId(Tween t) const { return Find(t) ? std::string_view(_cold[t._index].id) : std::string_view(); }

}  // namespace Engine::Tweening
