/*
 * Turns the authored fields of a component into a tween and keeps its handle for later control.
 * Play and Restart call Build when the handle is not active; the other controls act on the handle
 * as it is. OnDisabled and OnEnabled pause and resume the tween along with the component. They
 * rely on _played, which stops autoplay from starting it a second time, and _resumeOnEnable, which
 * marks a pause made by disabling. Fields are read in Build, so an edit shows only once the tween
 * is built again.
 */
#include "Engine/Tweening/AuthoredTween.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"

namespace Engine::Tweening {

namespace {
// The variable exists for its initializer, which runs the registrations during static
// initialization. The numbers must equal the enumerators' values, for example Move 0 and LocalJump
// 9.
[[maybe_unused]] const bool kEnumsRegistered = [] {
    RegisterEnum<AuthoredTweenKind>({{"Move", 0}, {"LocalMove", 1}, {"Scale", 2}, {"Rotate", 3}, {"LocalRotate", 4},
                                     {"PunchScale", 5}, {"PunchPosition", 6}, {"ShakePosition", 7}, {"Jump", 8},
                                     {"LocalJump", 9}});
    RegisterEnum<LoopType>({{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
    RegisterEnum<RotateMode>({{"Fast", 0}, {"FullTurn", 1}});
    RegisterEnum<UpdateType>({{"Frame", 0}, {"Late", 1}, {"Physics", 2}, {"Manual", 3}});
    return true;
}();
}  // namespace

// DefaultEase is asked only while an Application exists; a component made without one starts with
// OutQuad.
AuthoredTween::AuthoredTween() : ease(Application::Exists() ? DefaultEase() : Ease(Ease::OutQuad)) {}

Tween AuthoredTween::Build() {
    Transform& t = target ? *target : transform();
    Tween tw;
    switch (kind) {
        case AuthoredTweenKind::Move: tw = Move(t, endValue, duration); break;
        case AuthoredTweenKind::LocalMove: tw = LocalMove(t, endValue, duration); break;
        case AuthoredTweenKind::Scale: tw = Scale(t, endValue, duration); break;
        case AuthoredTweenKind::Rotate: tw = Rotate(t, endValue, duration, rotateMode); break;
        case AuthoredTweenKind::LocalRotate: tw = LocalRotate(t, endValue, duration, rotateMode); break;
        case AuthoredTweenKind::PunchScale: tw = PunchScale(t, endValue, duration, vibrato, elasticity); break;
        case AuthoredTweenKind::PunchPosition: tw = PunchPosition(t, endValue, duration, vibrato, elasticity); break;
        case AuthoredTweenKind::ShakePosition:
            // Takes the duration before the strength, the other way round from the punches.
            tw = ShakePosition(t, duration, endValue, vibrato, randomness, fadeOut);
            break;
        case AuthoredTweenKind::Jump: tw = Jump(t, endValue, jumpPower, jumps, duration); break;
        case AuthoredTweenKind::LocalJump: tw = LocalJump(t, endValue, jumpPower, jumps, duration); break;
    }
    // The Curve kind says nothing about the shape by itself, so the curve is handed over in its
    // place.
    if (ease == Ease::Curve) tw.SetEase(curve);
    else tw.SetEase(ease);
    tw.SetLoops(loops, loopType)
        .SetDelay(delay)
        .SetRelative(relative)
        .SetAutoKill(autoKill)
        .SetUpdate(updateType, realTime)
        .SetId(id);
    // Applied last, when the end value and the relative flag are already set.
    if (from) tw.From();
    return tw;
}

void AuthoredTween::Play() {
    // Set by calls from code too, so a later OnEnabled does not autoplay a tween that was already
    // started.
    _played = true;
    // An explicit call overrides a resume still pending from OnDisabled.
    _resumeOnEnable = false;
    if (!_tween.IsActive()) _tween = Build();
    _tween.Play();
}

void AuthoredTween::Restart() {
    _played = true;
    _resumeOnEnable = false;
    // A newly built tween is at its beginning already, so playing it is enough; an existing one
    // has to be sent back, delay included.
    if (!_tween.IsActive()) {
        _tween = Build();
        _tween.Play();
        return;
    }
    _tween.Restart(true);
}

void AuthoredTween::Pause() {
    // Without this, a pause requested while the component is disabled would be undone by the next
    // OnEnabled.
    _resumeOnEnable = false;
    _tween.Pause();
}
void AuthoredTween::Rewind() { _tween.Rewind(false); }
void AuthoredTween::PlayBackwards() { _tween.PlayBackwards(); }
void AuthoredTween::Complete() { _tween.Complete(); }
void AuthoredTween::Kill() {
    _tween.Kill(false);
    // Emptying the handle makes the next Play or Restart build anew from the current fields.
    _tween = {};
}

// Ids need not be unique: each match restarts, and 0 means that none matched.
int AuthoredTween::RestartById(SceneObject& object, std::string_view id) {
    int n = 0;
    for (AuthoredTween* a : object.GetAll<AuthoredTween>()) {
        if (a->id != id) continue;
        a->Restart();
        ++n;
    }
    return n;
}

// Resuming is tried first, so a tween stopped by OnDisabled goes on from where it was. Autoplay
// applies only while neither Play nor Restart has run.
void AuthoredTween::OnEnabled() {
    if (_resumeOnEnable) {
        _resumeOnEnable = false;
        _tween.Play();
    } else if (autoPlay && !_played) {
        Play();
    }
}

void AuthoredTween::OnDisabled() {
    // Marks only a tween in motion, so enabling the component again does not start one that Pause
    // had stopped.
    if (_tween.IsPlaying()) {
        _tween.Pause();
        _resumeOnEnable = true;
    }
}

// The target may be another object's transform that outlives this component, so the tween is ended
// here explicitly.
void AuthoredTween::OnDestroyed() { _tween.Kill(false); }

// Content finds fields and methods by these strings, not by the C++ names, so a changed string no
// longer matches what was authored.
void AuthoredTween::Reflect(TypeBuilder<AuthoredTween>& t) {
    t.Field("id", &AuthoredTween::id)
        .Field("kind", &AuthoredTween::kind)
        .Field("target", &AuthoredTween::target)
        .Field("endValue", &AuthoredTween::endValue)
        .Field("duration", &AuthoredTween::duration)
        .Field("delay", &AuthoredTween::delay)
        .Field("ease", &AuthoredTween::ease)
        .Field("curve", &AuthoredTween::curve)
        .Field("loops", &AuthoredTween::loops)
        .Field("loopType", &AuthoredTween::loopType)
        .Field("relative", &AuthoredTween::relative)
        .Field("from", &AuthoredTween::from)
        .Field("rotateMode", &AuthoredTween::rotateMode)
        .Field("updateType", &AuthoredTween::updateType)
        .Field("realTime", &AuthoredTween::realTime)
        .Field("autoPlay", &AuthoredTween::autoPlay)
        .Field("autoKill", &AuthoredTween::autoKill)
        .Field("vibrato", &AuthoredTween::vibrato)
        .Field("elasticity", &AuthoredTween::elasticity)
        .Field("randomness", &AuthoredTween::randomness)
        .Field("fadeOut", &AuthoredTween::fadeOut)
        .Field("jumpPower", &AuthoredTween::jumpPower)
        .Field("jumps", &AuthoredTween::jumps)
        .Method("Play", &AuthoredTween::Play)
        .Method("Restart", &AuthoredTween::Restart)
        .Method("Pause", &AuthoredTween::Pause)
        .Method("Rewind", &AuthoredTween::Rewind)
        .Method("PlayBackwards", &AuthoredTween::PlayBackwards)
        .Method("Complete", &AuthoredTween::Complete)
        .Method("Kill", &AuthoredTween::Kill);
}

}  // namespace Engine::Tweening

ENGINE_REGISTER(Engine::Tweening::AuthoredTween, Engine::Component)
