/*
 * Drives a tween through its life for the animation kinds derived from it: CreateTween supplies
 * the motion, and this code adds delays, ease, loops, completion and removal. Play and Restart
 * start a routine that waits out the start delay, builds a tween if needed, and then plays it once
 * or hands it to the loop routine. Completion restarts the chained animations and raises
 * Completed. Duration and end value are drawn from their ranges and cached, a negative number
 * meaning not drawn yet.
 */
#include "Tarn/Animations/TarnAnimation.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Wait.h"
#include "Tarn/Animations/Axis.h"
#include "Tarn/Animations/TweenSettings.h"
#include "Tarn/Gameplay/HealthSugar.h"

namespace Tarn::Animations {

namespace {
// The constant exists so that its initialiser runs and registers the names. The numbers repeat the
// enumerators' values and have to change with them.
const bool enumNames = [] {
    Engine::RegisterEnum<AnimationPlayMode>({{"PlayOnEnable", 0}, {"PlayByScript", 1}});
    Engine::RegisterEnum<AnimationLooping>({{"None", 0}, {"Pong", 1}, {"ToTo", 2}});
    Engine::RegisterEnum<Tarn::Common::Axis>({{"X", 0}, {"Y", 1}, {"Z", 2}});
    return true;
}();
}  // namespace

// ---- ranges ------------------------------------------------------------------------------------

float TarnAnimation::Draw(Engine::Vec2 range) { return Engine::Random::Range(range.x, range.y); }

// Gives the fixed and the ranged setting one form, so readers can simply draw: with randomness
// off, an end value of 2 becomes (2, 2). The getters below do the same.
Engine::Vec2 TarnAnimation::To() const { return isRandomnessSupported ? _to : Engine::Vec2{to, to}; }

Engine::Vec2 TarnAnimation::StartDelay() const {
    return isRandomnessSupported ? _startDelay : Engine::Vec2{startDelay, startDelay};
}

Engine::Vec2 TarnAnimation::DelayBetweenCycles() const {
    return isRandomnessSupported ? _delayBetweenCycles : Engine::Vec2{delayBetweenCycles, delayBetweenCycles};
}

Engine::Vec2 TarnAnimation::DelayBetweenYoyo() const {
    return isRandomnessSupported ? _delayBetweenYoyo : Engine::Vec2{delayBetweenYoyo, delayBetweenYoyo};
}

Engine::Vec2 TarnAnimation::Duration() const {
    // Duration data takes precedence over both own settings, and its range is used even with
    // randomness off. A missing asset throws instead of falling back to them.
    if (isDurationDataMode) {
        const DurationData* data = _durationData.Get();
        if (!data) throw Engine::Error("No duration data provided!");
        return data->Value();
    }
    return isRandomnessSupported ? _duration : Engine::Vec2{duration, duration};
}

float TarnAnimation::CalculatedDuration() {
    // Keeping the draw lets the tween and the waits timed to it share the same seconds. Separate
    // draws from (1, 2) could give a tween of 1.2 seconds and a wait of 1.8.
    if (_calculatedDuration < 0) _calculatedDuration = Draw(Duration());
    return _calculatedDuration;
}

float TarnAnimation::CalculatedTo() {
    if (_calculatedTo < 0) _calculatedTo = Draw(To());
    return _calculatedTo;
}

// Tests both ends of the range at once: (0, 0) is no delay, while (0, 0.5) has a squared length of
// 0.25 and counts as one, even if the later draw comes out near 0.
bool TarnAnimation::HasStartDelay() const { return !(StartDelay().SqrLength() < 1e-10f); }

// Adds the longest chained branch to the own duration, since the branches are started together: 1
// second followed by branches of 2 and 3 gives 4. Delays and loops are not counted.
float TarnAnimation::ChainDuration() {
    // A chain that leads back to an animation on the way would never end; the repeat adds nothing.
    static thread_local std::vector<const TarnAnimation*> path;
    if (std::find(path.begin(), path.end(), this) != path.end()) return 0;
    path.push_back(this);
    float longest = 0;
    try {
        for (const auto& next : _onComplete)
            if (TarnAnimation* a = next.Get()) longest = std::max(longest, a->ChainDuration());
    } catch (...) {
        // The path outlives the call, so an entry left behind by a throw would make later calls on
        // this thread return 0 for this animation.
        path.pop_back();
        throw;
    }
    // Popped before the own duration is read, because that read can throw as well.
    path.pop_back();
    return CalculatedDuration() + longest;
}

Engine::Transform* TarnAnimation::Target() {
    if (!_target) _target = &transform();
    return _target.Get();
}

// ---- operations --------------------------------------------------------------------------------

TarnAnimation* TarnAnimation::Play() { return StartPlay(false); }

TarnAnimation* TarnAnimation::Restart() { return StartPlay(true); }

TarnAnimation* TarnAnimation::Play(Engine::Vec3 endPoint, std::function<void()> onComplete) {
    // The end point has to be in place before InitAnimation, where CreateTween reads it. The steps
    // below act on the returned animation, which an override may choose.
    TarnAnimation* animation = SetEndPoint(endPoint);
    if (!animation) return nullptr;
    animation->_plays = 0;
    animation->OnReset();
    animation->InitAnimation();
    animation->Play();
    if (onComplete) animation->Completed.Add(static_cast<const void*>(nullptr), std::move(onComplete));
    return animation;
}

TarnAnimation* TarnAnimation::ReInit(bool killPrevious) {
    _plays = 0;
    OnReset();
    // Has to come before InitAnimation, which overwrites _currentTween and with it the handle
    // needed for the kill.
    if (killPrevious && _currentTween.IsActive()) _currentTween.Kill(false);
    return InitAnimation();
}

TarnAnimation* TarnAnimation::InitAnimation() {
    // A duration given through SetDuration survives the rebuild; any other is drawn again.
    if (!_isCustomDuration) _calculatedDuration = -1;
    // Unhooks Tick from the old tween before the handle is replaced. A tween that ReInit(false)
    // left alive would otherwise raise Tick alongside the new one.
    if (_tickCallback) _currentTween.RemoveUpdateCallback(_tickCallback);
    _tickCallback = {};
    _currentTween = CreateTween();
    _tickCallback = _currentTween.AddUpdateCallback([this] { Tick.Raise(); }, this);
    if (_isRelative) _currentTween.SetRelative(true);
    // Replays and loops run the same tween again, so it has to outlive its own completion.
    _currentTween.SetAutoKill(false);
    if (_ease == Engine::Tweening::Ease::Curve)
        _currentTween.SetEase(curve);
    else
        _currentTween.SetEase(_ease);
    // Counted from the build, not from the completion.
    if (_destroyOnFinish && _loops == 1) ScheduleDestroy();
    if (isIncremental) _currentTween.SetLoops(-1, Engine::Tweening::LoopType::Incremental);
    return this;
}

TarnAnimation* TarnAnimation::Stop() {
    if (!_currentTween.IsActive()) return nullptr;
    if (Draw(DelayBetweenCycles()) > 0) {
        StopRoutine(_loopRoutine);
        _loopRoutine = {};
    } else {
        _currentTween.Pause();
    }
    return this;
}

void TarnAnimation::Kill() {
    if (!_currentTween.IsActive()) return;
    _currentTween.Kill(false);
    _currentTween = {};
}

void TarnAnimation::KillTo0() {
    if (!_currentTween.IsActive()) return;
    // The rewind comes first, because a killed tween can no longer move its target.
    _currentTween.Goto(0);
    _currentTween.Kill(false);
    _currentTween = {};
}

TarnAnimation* TarnAnimation::SetTarget(Engine::Transform* newTarget) {
    // A tween already built keeps its old target unless OnSetTarget rebuilds it. Null makes the
    // next Target() call fall back to the own transform.
    _target = newTarget;
    OnSetTarget();
    return this;
}

TarnAnimation* TarnAnimation::SetDuration(float d) {
    _isCustomDuration = true;
    // A negative value would count as not drawn and be replaced from the settings at the next
    // read.
    _calculatedDuration = d;
    return this;
}

TarnAnimation* TarnAnimation::SetUpdateType(Engine::Tweening::UpdateType type) {
    if (!_currentTween.IsActive())
        throw Engine::InvalidOperationError("Cant set update type for tween if CurrentTween = null");
    // Applies to the current tween only; InitAnimation does not itself pass the type on to the
    // next one.
    _currentTween.SetUpdate(type);
    return this;
}

// Kinds without an end point ignore it but still return themselves, so Play with an end point goes
// on to play them.
TarnAnimation* TarnAnimation::SetEndPoint(Engine::Vec3) { return this; }

// ---- routines ----------------------------------------------------------------------------------

TarnAnimation* TarnAnimation::StartPlay(bool restart) {
    // Drops an earlier play that may still be waiting out its start delay, so that two quick calls
    // do not run side by side.
    StopRoutine(_basePlayAndReplayRoutine);
    _basePlayAndReplayRoutine = {};
    // Routines run only on active objects; an inactive one has nothing to play.
    if (sceneObject().IsActiveInTree()) _basePlayAndReplayRoutine = StartRoutine(BasePlayAndReplay(restart));
    return this;
}

Engine::Routine TarnAnimation::BasePlayAndReplay(bool restart) {
    // Read once, so the first-play hook and the start delay go by the same answer.
    const bool first = IsJustBorn();
    if (first) OnBeforeFirstPlayAndInit();
    OnBeforePlayAndInit();
    if (!Target()->sceneObject().IsActiveSelf()) co_return;
    if (first && HasStartDelay()) co_await Engine::Wait(Draw(StartDelay()));
    // A relative tween is built anew so that its offset counts from where the target now stands:
    // an offset of 3 played twice from 0 ends at 6.
    if (!_currentTween.IsActive() || _isRelative) InitAnimation();
    // Only single plays hook the tween's own completion. In a looped play every forward pass runs
    // the tween to its end, so PlayLooped handles completion there.
    if (IsJustBorn() && _loops == 1) {
        _currentTween.OnComplete([this] { RestartChain(); }, this);
        _currentTween.OnComplete([this] { Completed.Raise(); }, this);
    }
    ++_plays;
    // Other values, 0 included, fall through to a single pass.
    if (_loops == -1 || _loops > 1) {
        // An earlier loop would go on restarting the same tween in between the new loop's waits.
        StopRoutine(_loopRoutine);
        _loopRoutine = StartRoutine(PlayLooped());
        co_return;
    }
    // Restart runs from the beginning, while Play carries on from where the tween stands.
    if (restart)
        _currentTween.Restart(true);
    else
        _currentTween.Play();
}

Engine::Routine TarnAnimation::PlayLooped() {
    _animationLoops = 0;
    while (_loops == -1 || _animationLoops < _loops) {
        _currentTween.Restart(true);
        // The routine follows the tween by time: it waits the cached duration, not for a signal
        // from the tween.
        co_await Engine::Wait(CalculatedDuration());
        co_await Engine::Wait(Draw(DelayBetweenYoyo()));
        OnLoop();
        _currentTween.PlayBackwards();
        co_await Engine::Wait(CalculatedDuration());
        // Each turn holds a forward and a backward pass, so with _loops at 4 the counter goes 0,
        // 2, 4 and the loop ends after two turns.
        _animationLoops += 2;
        // Looped animations complete only when they also remove their target.
        if (_animationLoops == _loops && _destroyOnFinish) {
            RestartChain();
            Completed.Raise();
            ScheduleDestroy();
        }
        co_await Engine::Wait(Draw(DelayBetweenCycles()));
    }
}

void TarnAnimation::RestartChain() {
    // Restarting may change the list (a chained animation's own handlers): walk a copy.
    const std::vector<Engine::Ptr<TarnAnimation>> chain = _onComplete;
    // Empty entries are skipped. Restart makes a chained tween that has already finished run
    // again.
    for (const auto& next : chain)
        if (TarnAnimation* a = next.Get()) a->Restart();
}

void TarnAnimation::ScheduleDestroy() {
    // A duration of 2 and a kill delay of 0.5 pass on a delay of 2.5. The object handed over is
    // the target's, which need not be the one holding this component.
    Tarn::Utilities::HealthSugar::KillSelf(&Target()->sceneObject(),
                                           CalculatedDuration() + TweenSettings::CurrentKillDelay(), false);
}

void TarnAnimation::OnEnabled() {
    if (_playMode != AnimationPlayMode::PlayOnEnable) return;
    if (_currentTween.IsActive()) {
        // Rewinding before ReInit kills the tween returns the target to its start, so the new
        // tween does not begin from wherever the last play left it.
        _currentTween.Rewind(false);
        ReInit(true);
        _calculatedDuration = -1;
        _calculatedTo = -1;
    }
    Play();
}

// ---- reflection --------------------------------------------------------------------------------

void TarnAnimation::Reflect(Engine::TypeBuilder<TarnAnimation>& t) {
    // Ranged settings come in pairs, an underscored range and a plain fixed value.
    // isRandomnessSupported picks the form for all of them at once, except where duration data
    // takes over.
    t.Field("_to", &TarnAnimation::_to, "range of the end value when randomness is on")
        .Field("to", &TarnAnimation::to, "end value when randomness is off (alpha, scale, distance or angle, by kind)")
        .Field("_duration", &TarnAnimation::_duration, "range of the seconds when randomness is on")
        .Field("duration", &TarnAnimation::duration, "seconds when randomness is off")
        .Field("_durationData", &TarnAnimation::_durationData, "shared duration range, used in duration-data mode")
        .Field("_startDelay", &TarnAnimation::_startDelay, "range of the delay before the first play")
        .Field("startDelay", &TarnAnimation::startDelay, "seconds before the first play")
        .Field("_delayBetweenYoyo", &TarnAnimation::_delayBetweenYoyo, "range of the pause between the forward and the backward pass")
        .Field("delayBetweenYoyo", &TarnAnimation::delayBetweenYoyo, "seconds between the forward and the backward pass")
        .Field("_delayBetweenCycles", &TarnAnimation::_delayBetweenCycles, "range of the pause after a backward pass")
        .Field("delayBetweenCycles", &TarnAnimation::delayBetweenCycles, "seconds after a backward pass, before the next cycle")
        .Field("_loops", &TarnAnimation::_loops, "1 plays once, -1 loops for ever, n > 1 plays n passes")
        .Field("_isRelative", &TarnAnimation::_isRelative, "the end value is relative to the start value")
        .Field("_destroyOnFinish", &TarnAnimation::_destroyOnFinish, "remove the target object once the animation has finished")
        .Field("_ease", &TarnAnimation::_ease, "ease of the tween (the custom value uses curve)")
        .Field("_playMode", &TarnAnimation::_playMode, "how the animation starts")
        .Field("_onComplete", &TarnAnimation::_onComplete, "animations started when this one completes")
        .Field("curve", &TarnAnimation::curve, "custom ease, used when _ease is the custom value")
        .Field("_isFrom", &TarnAnimation::_isFrom, "tween from the end value to the current one")
        .Field("_isLocal", &TarnAnimation::_isLocal, "local instead of world space")
        .Field("isRandomnessSupported", &TarnAnimation::isRandomnessSupported, "use the range form of every ranged setting")
        .Field("isAdvancedInfoVisible", &TarnAnimation::isAdvancedInfoVisible, "authoring display only")
        .Field("isOnCompleteVisible", &TarnAnimation::isOnCompleteVisible, "authoring display only")
        .Field("isDurationDataMode", &TarnAnimation::isDurationDataMode, "take the duration range from _durationData")
        .Field("_isPlayingInEditor", &TarnAnimation::_isPlayingInEditor, "authoring preview only")
        .Field("isTargetVisibleInEditor", &TarnAnimation::isTargetVisibleInEditor, "authoring display only")
        .Field("beforePlayPosition", &TarnAnimation::beforePlayPosition, "authoring preview snapshot; not read while playing")
        .Field("beforePlayRotation", &TarnAnimation::beforePlayRotation, "authoring preview snapshot; not read while playing")
        .Field("beforePlayScale", &TarnAnimation::beforePlayScale, "authoring preview snapshot; not read while playing")
        .Field("_target", &TarnAnimation::_target, "what is animated (empty: the component's own object)")
        .Method("Play", static_cast<TarnAnimation* (TarnAnimation::*)()>(&TarnAnimation::Play))
        .Method("Restart", &TarnAnimation::Restart)
        .Method("Stop", &TarnAnimation::Stop)
        .Method("Kill", &TarnAnimation::Kill)
        .Method("KillTo0", &TarnAnimation::KillTo0)
        .Method("ToggleTargetVisibility", &TarnAnimation::ToggleTargetVisibility)
        // What the authoring tool enforces on validation: a chained animation waits for its
        // predecessor instead of starting by itself.
        .Validate([](const TarnAnimation& a, std::vector<std::string>& problems) {
            // Empty entries pass without a message, just as RestartChain skips them.
            for (const auto& next : a._onComplete)
                if (const TarnAnimation* n = next.Get(); n && n->_playMode != AnimationPlayMode::PlayByScript)
                    problems.push_back("chained animation on '" + n->name() + "' should play by script");
            // Reports the same missing asset that makes Duration() throw.
            if (a.isDurationDataMode && !a._durationData) problems.push_back("duration-data mode without duration data");
        });
}

}  // namespace Tarn::Animations

ENGINE_REGISTER(Tarn::Animations::TarnAnimation, Tarn::Utilities::SmartScript)
