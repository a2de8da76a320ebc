#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Ease.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Animations/AnimationPlayMode.h"
#include "Tarn/Animations/DurationData.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn::Animations {

// The base of the configurable tween animations. A concrete kind builds one tween for Target
// (CreateTween) from CalculatedTo and CalculatedDuration; this class plays it once or loops it
// back and forth with pauses, honours a start delay on the first play after a reset, restarts the
// chained animations and raises Completed, and can remove its target when it has finished.
//
// Ranged settings: with isRandomnessSupported each is drawn from its pair (x lower, y upper, both
// ends possible), otherwise the scalar is used. Waits count game time.
class TarnAnimation : public Tarn::Utilities::SmartScript {
public:
    // ---- authored ----
    Engine::Vec2 _to{1, 1};
    float to = 1;
    Engine::Vec2 _duration{0.5f, 0.5f};
    float duration = 0.5f;
    Engine::Ptr<DurationData> _durationData;  // the duration range in duration-data mode
    Engine::Vec2 _startDelay;
    float startDelay = 0;
    Engine::Vec2 _delayBetweenYoyo;  // between the forward and the backward pass of a cycle
    float delayBetweenYoyo = 0;
    Engine::Vec2 _delayBetweenCycles;  // after a backward pass
    float delayBetweenCycles = 0;
    // 1 plays once; -1 loops for ever; n > 1 runs n passes (a cycle is two, forward and back).
    int32_t _loops = 1;
    bool _isRelative = false;  // rebuilt before every play, from where the target is then
    bool _destroyOnFinish = false;
    Engine::Tweening::Ease _ease = Engine::Tweening::Ease::InOutSine;  // Ease::Curve selects `curve`
    AnimationPlayMode _playMode = AnimationPlayMode::PlayOnEnable;
    std::vector<Engine::Ptr<TarnAnimation>> _onComplete;  // restarted when this one completes
    Engine::AnimationCurve curve;
    bool _isFrom = false;   // for the concrete kinds: from the end value to the current one
    bool _isLocal = false;  // for the concrete kinds: local instead of world space
    bool isRandomnessSupported = false;
    bool isDurationDataMode = false;
    Engine::Ptr<Engine::Transform> _target;  // empty: this component's own transform
    // Authoring-tool state; nothing reads it at run time.
    bool isAdvancedInfoVisible = true;
    bool isOnCompleteVisible = false;
    bool _isPlayingInEditor = false;
    bool isTargetVisibleInEditor = false;
    Engine::Vec3 beforePlayPosition;
    Engine::Vec3 beforePlayRotation;
    Engine::Vec3 beforePlayScale;

    // Set only by code: the tween itself loops for ever, each loop from the previous end.
    bool isIncremental = false;

    // Raised on every update of the current tween, and when the animation completes.
    Engine::Event<> Tick;
    Engine::Event<> Completed;

    // ---- operations (those returning an animation return this one unless said otherwise) ----
    // Starts the play routine anew; its last step resumes the tween where it stands.
    TarnAnimation* Play();
    // SetEndPoint, then on the animation it returns: a reset, a fresh build (the previous tween
    // is left alive) and Play; onComplete, if given, is added to its Completed for good.
    TarnAnimation* Play(Engine::Vec3 endPoint, std::function<void()> onComplete = nullptr);
    // As Play, but the last step restarts the tween from its beginning, delay included.
    TarnAnimation* Restart();
    // The next play counts as the first again; the tween is rebuilt (the old one killed first if
    // asked).
    TarnAnimation* ReInit(bool killPrevious);
    TarnAnimation* InitAnimation();
    // Lets the current pass end (a cycle delay is drawn; when positive the loop stops after this
    // pass), else pauses the tween. Null when there is no tween.
    TarnAnimation* Stop();
    void Kill();
    // Back to the start value, then killed.
    void KillTo0();
    TarnAnimation* SetTarget(Engine::Transform* newTarget);
    // Later builds use d instead of drawing a duration.
    TarnAnimation* SetDuration(float d);
    // InvalidOperationError without a current tween.
    TarnAnimation* SetUpdateType(Engine::Tweening::UpdateType type);
    virtual TarnAnimation* SetEndPoint(Engine::Vec3 endPoint);
    void ToggleTargetVisibility() { isTargetVisibleInEditor = !isTargetVisibleInEditor; }

    // ---- state ----
    Engine::Tweening::Ease Ease() const { return _ease; }
    Engine::Tweening::Tween CurrentTween() const { return _currentTween; }
    bool IsPlaying() const { return _currentTween.IsPlaying(); }
    // No play since the last reset, or no tween.
    bool IsJustBorn() const { return _plays == 0 || !_currentTween.IsActive(); }
    bool IsLooped() const { return _loops > 1 || _loops == -1; }
    bool HasStartDelay() const;
    // This duration plus the longest chain after it.
    float ChainDuration();
    // Drawn on first read after a reset of the cache (any value below 0), then kept.
    float CalculatedDuration();
    void SetCalculatedDuration(float d) { _calculatedDuration = d; }
    Engine::Transform* Target();
    int32_t Plays() const { return _plays; }
    int32_t AnimationLoops() const { return _animationLoops; }

    static void Reflect(Engine::TypeBuilder<TarnAnimation>& t);

    void OnEnabled() override;

protected:
    virtual Engine::Tweening::Tween CreateTween() = 0;
    // Before each backward pass of the loop.
    virtual void OnLoop() {}
    // By ReInit and Play(endPoint, onComplete).
    virtual void OnReset() {}
    virtual void OnBeforePlayAndInit() {}
    // At the start of the first play after a reset.
    virtual void OnBeforeFirstPlayAndInit() {}
    virtual void OnSetTarget() {}

    // The end value, drawn on first read after a reset of the cache; a negative value is never
    // kept, so each read draws again.
    float CalculatedTo();
    void SetCalculatedTo(float v) { _calculatedTo = v; }
    // Whether the duration cache survives rebuilding.
    bool IsCustomDuration() const { return _isCustomDuration; }

private:
    Engine::Vec2 To() const;
    Engine::Vec2 StartDelay() const;
    Engine::Vec2 DelayBetweenCycles() const;
    Engine::Vec2 DelayBetweenYoyo() const;
    Engine::Vec2 Duration() const;
    static float Draw(Engine::Vec2 range);

    TarnAnimation* StartPlay(bool restart);
    Engine::Routine BasePlayAndReplay(bool restart);
    Engine::Routine PlayLooped();
    void RestartChain();
    void ScheduleDestroy();

    Engine::Tweening::Tween _currentTween;
    Engine::Tweening::CallbackId _tickCallback;
    float _calculatedDuration = -1;
    bool _isCustomDuration = false;
    float _calculatedTo = -1;
    Engine::RoutineHandle _loopRoutine;
    Engine::RoutineHandle _basePlayAndReplayRoutine;
    int32_t _animationLoops = 0;
    int32_t _plays = 0;
};

}  // namespace Tarn::Animations
