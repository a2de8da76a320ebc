/*
 * Keeps the playback clock of one current clip and, during a fade, of the clip before it. Play and
 * BlendTo both end in Start, which resets the clocks; Advance then moves them and fires the events
 * it passes. Start and Stop change _serial, which is how Advance notices that an event's method
 * has switched or stopped the clip.
 */
#include "Engine/Animation/ClipPlayer.h"

#include <algorithm>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Log.h"

namespace Engine {

void ClipPlayer::Reflect(TypeBuilder<ClipPlayer>& b) {
    b.Field("defaultClip", &ClipPlayer::defaultClip, "clip played when the component is enabled with playOnStart (empty: none)")
        .Field("playOnStart", &ClipPlayer::playOnStart, "play defaultClip whenever the component is enabled")
        .Field("speed", &ClipPlayer::speed, "time factor of playback (1: as authored, 0: frozen; below 0 counts as 0)")
        .Field("unscaledTime", &ClipPlayer::unscaledTime, "play in real time, ignoring the time scale")
        .Method("Stop", &ClipPlayer::Stop);
}

// A fade begun during another drops the older previous clip: going from A to B and then to C fades
// from B alone.
void ClipPlayer::Start(AnimationClip* clip, float blend) {
    if (!clip) {
        Stop();
        return;
    }
    // FireCrossed goes through events in list order, so sorting makes them fire in time order.
    clip->SortEvents();
    if (blend > 0 && _current) {
        _previous = _current;
        _previousTime = _time;
        _blendDuration = blend;
        _blendElapsed = 0;
    } else {
        _previous = nullptr;
        _blendDuration = 0;
        _blendElapsed = 0;
    }
    _current = clip;
    _time = 0;
    // Below zero means "just entered", so the first Advance also fires events at time 0.
    _eventCursor = -1;
    ++_serial;
}

void ClipPlayer::Play(AnimationClip* clip) { Start(clip, 0); }

void ClipPlayer::BlendTo(AnimationClip* clip, float seconds) {
    // Asking again for the current clip neither restarts it nor its fade; a null clip goes on to
    // Start, which stops playback.
    if (clip && clip == _current.Get()) return;
    Start(clip, seconds);
}

void ClipPlayer::BlendTo(std::string_view clipName, float seconds) {
    AnimationClip* clip = Assets::Load<AnimationClip>(clipName);
    if (!clip) {
        Log::Warning(Text::Format("{0}: there is no animation clip \"{1}\"; BlendTo did nothing.", ToString(), std::string(clipName)));
        return;
    }
    BlendTo(clip, seconds);
}

void ClipPlayer::Stop() {
    _current = nullptr;
    _previous = nullptr;
    _blendDuration = 0;
    _time = 0;
    ++_serial;
}

bool ClipPlayer::IsPlaying() const {
    const AnimationClip* c = _current.Get();
    // _time keeps growing past the end, so a finished one-shot clip stays current but no longer
    // counts as playing.
    return c && (c->loop || _time < c->duration);
}

float ClipPlayer::BlendWeight() const {
    if (!IsBlending()) return _current ? 1.0f : 0.0f;
    // IsBlending implies a positive _blendDuration, so the divisor is never zero.
    return std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
}

float ClipPlayer::NormalizedTime() const {
    const AnimationClip* c = _current.Get();
    if (!c) return 0;
    // Not wrapped for loops: 2.5 s into a 1 s clip gives 2.5.
    return c->duration > 0 ? float(_time / c->duration) : 1.0f;
}

void ClipPlayer::Advance(float seconds) {
    AnimationClip* c = _current.Get();
    if (!c) return;
    const double dt = std::max(0.0, double(seconds) * double(speed));
    const uint32_t serial = _serial;
    const double from = _eventCursor, to = _time + dt;
    _time = to;
    // Stored before events fire, because a called method may run Start, whose reset of the clock
    // and cursor must not be overwritten.
    _eventCursor = to;
    auto unchanged = [&] { return IsAlive() && IsActiveAndEnabled() && _serial == serial; };
    AnimationEvents::FireCrossed(c->events, c->duration, c->loop, from, to, [&](const AnimationEvent& e) {
        sceneObject().Call(e.method);
        return unchanged();
    });
    // After a switch or stop the fade fields belong to the new state, so this step leaves them
    // alone.
    if (!unchanged()) return;
    if (_blendDuration > 0) {
        _previousTime += dt;
        // Fades run on scaled time: at speed 2, a 0.5 s fade takes 0.25 s, and at speed 0 it
        // stands still.
        _blendElapsed += float(dt);
        if (_blendElapsed >= _blendDuration || !_previous) {
            _previous = nullptr;
            _blendDuration = 0;
        }
    }
}

void ClipPlayer::OnEnabled() {
    AnimationSystem::Get().Add(*this);
    if (playOnStart && defaultClip) Play(defaultClip.Get());
}

void ClipPlayer::OnDisabled() {
    if (auto* s = Application::Current().FindModule<AnimationSystem>()) s->Remove(*this);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::ClipPlayer, Engine::Component)
