#pragma once
#include <string_view>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// Plays one clip at a time and cross-fades between clips at a fixed speed. Events of the
// current clip call methods by name on the scene object. Steps with the animation controllers.
class ClipPlayer : public Component {
public:
    Ptr<AnimationClip> defaultClip;
    bool playOnStart = true;  // plays defaultClip whenever the component is enabled
    float speed = 1;
    bool unscaledTime = false;

    static void Reflect(TypeBuilder<ClipPlayer>& b);

    void Play(AnimationClip* clip);
    // Fades from the current clip to `clip` over `seconds`; the clip already playing is kept.
    void BlendTo(AnimationClip* clip, float seconds);
    // The clip by resource name (Assets::Load); an unknown name logs a warning.
    void BlendTo(std::string_view clipName, float seconds);
    void Stop();

    AnimationClip* CurrentClip() const { return _current.Get(); }
    AnimationClip* PreviousClip() const { return _blendDuration > 0 ? _previous.Get() : nullptr; }
    bool IsPlaying() const;
    bool IsBlending() const { return PreviousClip() != nullptr; }
    // Weight of the current clip, rising linearly from 0 to 1 during a fade.
    float BlendWeight() const;
    float ClipTime() const { return float(_time); }
    float NormalizedTime() const;

    void Advance(float seconds);
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Start(AnimationClip* clip, float blend);

    Ptr<AnimationClip> _current;
    Ptr<AnimationClip> _previous;
    double _time = 0;
    double _eventCursor = -1;
    double _previousTime = 0;
    float _blendDuration = 0;
    float _blendElapsed = 0;
    uint32_t _serial = 0;
    int _slot = -1;
    friend class AnimationSystem;
    template <class>
    friend struct SlotMember;  // the system's list reads _slot
};

}  // namespace Engine
