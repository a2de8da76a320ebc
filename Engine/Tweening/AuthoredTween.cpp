/*
 * Turns the authored fields of a component into a tween and controls it for the component's
 * lifetime. Build makes the tween from the fields; Play and Restart call it when the handle _tween
 * is no longer active, and otherwise reuse the tween they have. Two flags link this to enabling:
 * _played stops auto-play from starting a second time, and _resumeOnEnable marks a tween that
 * disabling interrupted. Reflect and the registrations expose the fields, enums and methods by
 * name.
 */
#include "Engine/Tweening/AuthoredTween.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tweening/TransformTweens.h"
#include "Engine/Tweening/Tweening.h"

namespace Engine::Tweening {

namespace {
// The initialiser exists for its side effect of registering the enums during static
// initialisation; the bool is never read. The numbers for AuthoredTweenKind follow its declaration
// order, so inserting a kind in the middle means renumbering here.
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

// The default ease is asked for only when an Application exists; a component constructed without
// one starts with OutQuad.
AuthoredTween::AuthoredTween() : ease(Application::Exists() ? DefaultEase() : Ease(Ease::OutQuad)) {}

// Reads the fields once, so a field changed later has no effect on a tween already built; it
// counts from the next build, for instance after Kill.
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
            // Here the duration comes before the strength, unlike in the other calls, and endValue
            // is the strength per axis, not a destination.
            tw = ShakePosition(t, duration, endValue, vibrato, randomness, fadeOut);
            break;
        case AuthoredTweenKind::Jump: tw = Jump(t, endValue, jumpPower, jumps, duration); break;
        case AuthoredTweenKind::LocalJump: tw = LocalJump(t, endValue, jumpPower, jumps, duration); break;
    }
    if (ease == Ease::Curve) tw.SetEase(curve);
    else tw.SetEase(ease);
    tw.SetLoops(loops, loopType)
        .SetDelay(delay)
        .SetRelative(relative)
        .SetAutoKill(autoKill)
        .SetUpdate(updateType, realTime)
        .SetId(id);
    // With from set, a transform at x = 2 and an endValue of x = 5 moves from 5 to 2.
    if (from) tw.From();
    return tw;
}

void AuthoredTween::Play() {
    // Set even when Play is called before the component is first enabled, so OnEnabled does not
    // auto-play on top of it.
    _played = true;
    _resumeOnEnable = false;
    // The handle is inactive before the first play, after Kill, and once a tween with autoKill has
    // completed; each time a new one is built from the current fields.
    if (!_tween.IsActive()) _tween = Build();
    _tween.Play();
}

void AuthoredTween::Restart() {
    _played = true;
    _resumeOnEnable = false;
    // A newly built tween already stands at its beginning with its delay ahead, so playing it is
    // enough.
    if (!_tween.IsActive()) {
        _tween = Build();
        _tween.Play();
        return;
    }
    _tween.Restart(true);
}

void AuthoredTween::Pause() {
    // An explicit pause outlasts disabling: play, disable, Pause, enable leaves the tween paused.
    // Before the first play it does not hold back auto-play, as _played is still false.
    _resumeOnEnable = false;
    _tween.Pause();
}
// Rewind, PlayBackwards and Complete pass straight to the handle and never build a tween, unlike
// Play and Restart.
void AuthoredTween::Rewind() { _tween.Rewind(false); }
void AuthoredTween::PlayBackwards() { _tween.PlayBackwards(); }
void AuthoredTween::Complete() { _tween.Complete(); }
void AuthoredTween::Kill() {
    _tween.Kill(false);
    // Dropping the handle makes the next Play or Restart build again. _played keeps its value, so
    // enabling the component does not auto-play a killed tween that had been played.
    _tween = {};
}

// Ids need not be unique: with two components named "open" and one named "close", "open" restarts
// two and returns 2. No match returns 0.
int AuthoredTween::RestartById(SceneObject& object, std::string_view id) {
    int n = 0;
    for (AuthoredTween* a : object.GetAll<AuthoredTween>()) {
        if (a->id != id) continue;
        a->Restart();
        ++n;
    }
    return n;
}

void AuthoredTween::OnEnabled() {
    // Resuming goes before auto-play. A tween that finished or was paused before disabling has no
    // resume mark, and with _played set it stays as it was.
    if (_resumeOnEnable) {
        _resumeOnEnable = false;
        _tween.Play();
    } else if (autoPlay && !_played) {
        Play();
    }
}

void AuthoredTween::OnDisabled() {
    // Marks only a tween that was running. It pauses the handle directly because the component's
    // own Pause stands for an explicit request and clears the mark.
    if (_tween.IsPlaying()) {
        _tween.Pause();
        _resumeOnEnable = true;
    }
}

// The target may be another object's transform that lives on, so the tween has to be ended
// together with this component.
void AuthoredTween::OnDestroyed() { _tween.Kill(false); }

// A new field or method has to be listed here to be reachable through reflection. The handle and
// the two flags are left out, being run-time state.
void AuthoredTween::Reflect(TypeBuilder<AuthoredTween>& t) {
    t.Field("id", &AuthoredTween::id, "name for RestartById and the tween's id (empty: none)")
        .Field("kind", &AuthoredTween::kind, "what is tweened: position, scale, rotation, a punch, a shake or a jump, in world or local space")
        .Field("target", &AuthoredTween::target, "transform tweened (empty: this object's)")
        .Field("endValue", &AuthoredTween::endValue, "end position (metres), scale, Euler angles (degrees), punch or shake strength, by kind")
        .Field("duration", &AuthoredTween::duration, "seconds of one pass")
        .Field("delay", &AuthoredTween::delay, "seconds before the tween starts")
        .Field("ease", &AuthoredTween::ease, "ease of the tween; Curve uses curve (the tween defaults' ease unless authored)")
        .Field("curve", &AuthoredTween::curve, "custom ease, read when ease is Curve")
        .Field("loops", &AuthoredTween::loops, "passes: 1 plays once, -1 (or below 0) loops for ever, 0 counts as 1")
        .Field("loopType", &AuthoredTween::loopType, "Restart from the start, Yoyo back and forth, or Incremental from where the last pass ended")
        .Field("relative", &AuthoredTween::relative, "endValue is an offset from the start value")
        .Field("from", &AuthoredTween::from, "tween from endValue to the current value")
        .Field("rotateMode", &AuthoredTween::rotateMode, "Fast takes the shortest way; FullTurn interpolates the angles, so 360 is a full turn")
        .Field("updateType", &AuthoredTween::updateType, "when it advances: Frame, Late (after late frame), Physics (per step) or Manual")
        .Field("realTime", &AuthoredTween::realTime, "advance by real time, ignoring the time scale")
        .Field("autoPlay", &AuthoredTween::autoPlay, "play when the component is first enabled")
        .Field("autoKill", &AuthoredTween::autoKill, "kill the tween once it completes; off keeps it for Restart")
        .Field("vibrato", &AuthoredTween::vibrato, "punch: swings after the first; shake: number of shake points")
        .Field("elasticity", &AuthoredTween::elasticity, "punch only, 0..1: how far each swing goes past the start")
        .Field("randomness", &AuthoredTween::randomness, "shake only, 0..180 degrees each direction strays from the opposite of the previous one")
        .Field("fadeOut", &AuthoredTween::fadeOut, "shake only: the offsets shrink towards the end")
        .Field("jumpPower", &AuthoredTween::jumpPower, "jump only: height of each hop, metres")
        .Field("jumps", &AuthoredTween::jumps, "jump only: number of hops")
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
