#pragma once
#include <cstdint>
#include <string_view>

#include "Engine/Core/Object.h"
#include "Engine/Core/Wait.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Tweening/Ease.h"
#include "Engine/Tweening/TweenFunction.h"

namespace Engine::Tweening {

// How a tween with more than one loop starts each new loop.
enum class LoopType : uint8_t {
    Restart,      // from the start value again
    Yoyo,         // back and forth: odd loops run from the end value to the start value
    Incremental,  // each loop continues from where the previous one ended
};

// When a tween advances.
enum class UpdateType : uint8_t {
    Frame,    // after OnFrame, routines, tasks and scheduled calls
    Late,     // after OnLateFrame
    Physics,  // every physics step, after OnPhysicsStep (advances by the step)
    Manual,   // only through Tweening::UpdateManual
};

// How rotation tweens given as Euler angles turn.
enum class RotateMode : uint8_t {
    Fast,      // the shortest way to the end rotation
    FullTurn,  // the Euler angles themselves are interpolated, so 360 is a full turn
};

using Callback = TweenFunction<void()>;

// Identifies an update callback of one tween, for RemoveUpdateCallback.
struct CallbackId {
    uint32_t node = 0;
    uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const CallbackId&) const = default;
};

// A handle to a tween: an index and a serial into the tween pool of the running application. It
// is a plain value; once the tween is gone (killed, auto-killed after completing, or its target
// destroyed) the handle reads as inactive and every call on it does nothing.
//
// Settings return the handle, so they chain: Move(t, p, 1).SetEase(Ease::OutBack).SetLoops(2).
// Settings that decide the start (relative, from) act when the tween starts, so set them before
// its first update.
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // `amount`: back overshoot, elastic amplitude or flash pass count; `period`: elastic period or
    // flash damping (see EvaluateEase; NaN keeps the family default).
    Tween SetEase(Ease ease, float amount, float period) const;
    // Ease::Curve with a copy of the authored curve (its value at normalised time t is the progress).
    Tween SetEase(const AnimationCurve& curve) const;
    // loops: 1 plays once; -1 (or any value below 0) loops for ever; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetDelay(float seconds) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // With auto-kill off a completed tween stays alive, can be restarted or played backwards.
    Tween SetAutoKill(bool autoKill) const;
    Tween SetUpdate(UpdateType type) const;
    // realTime: advance by real time, ignoring the time scale (frame and late tweens).
    Tween SetUpdate(UpdateType type, bool realTime) const;
    Tween SetRealTime(bool realTime = true) const;
    Tween SetId(std::string_view id) const;
    // The tween is killed silently on its first update after the target is destroyed. Only a
    // tween made without a target takes one (shortcuts and field tweens have theirs already).
    Tween SetTarget(const Object& target) const;
    // Swaps the ends: the current value becomes the end and the given end value (an offset when
    // relative) the start, which is applied at once.
    Tween From() const;

    // Callbacks run on the main thread inside the tween update. With an owner, a callback is
    // skipped once the owner is destroyed. Exceptions are logged and the update goes on.
    Tween OnUpdate(Callback fn, const Object* owner = nullptr) const;
    CallbackId AddUpdateCallback(Callback fn, const Object* owner = nullptr) const;
    // True when the callback was attached to this tween and is now removed.
    bool RemoveUpdateCallback(CallbackId id) const;
    // Completion callbacks run in the order appended, every time the tween completes.
    Tween OnComplete(Callback fn, const Object* owner = nullptr) const;
    // Runs when the tween is killed (also by auto-kill), not when its target's death removes it.
    Tween OnKill(Callback fn, const Object* owner = nullptr) const;

    // Resumes in the current direction; a tween that completed forwards stays at its end.
    void Play() const;
    void PlayForward() const;
    // Plays towards the start from where it stands; it pauses when it gets there.
    void PlayBackwards() const;
    void Pause() const;
    // Back to the beginning and playing; with includeDelay the delay runs again.
    void Restart(bool includeDelay = true) const;
    // Back to the start value and paused; with includeDelay the delay will run again on play.
    void Rewind(bool includeDelay = false) const;
    // To `seconds` of the tween's time (loops included, delay excluded), paused unless andPlay.
    // Reaching the end completes the tween.
    void Goto(float seconds, bool andPlay = false) const;
    // To the end, with the completion callbacks (an endless tween ends its current loop).
    void Complete() const;
    // With complete, first as Complete(); then the kill callbacks run and the handle goes inactive.
    void Kill(bool complete = false) const;

    bool IsActive() const;
    // Active, not paused, not completed (also true while the delay runs).
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds played, delay excluded; with includeLoops the earlier loops count too.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for endless tweens); 0 for an inactive handle.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    int Loops() const;
    UpdateType updateType() const;
    std::string_view id() const;

    // For tasks and routines: `co_await tween.Finished();` resumes on the first frame check after
    // the tween completed or was killed (or right away on the next frame if it is already gone).
    PredicateAwaiter Finished() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    uint32_t index() const { return _index; }
    uint32_t serial() const { return _serial; }

private:
    friend class TweenModule;
    Tween(uint32_t index, uint32_t serial) : _index(index), _serial(serial) {}
    uint32_t _index = 0;
    uint32_t _serial = 0;
};

}  // namespace Engine::Tweening
