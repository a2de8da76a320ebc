#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Ease.h"
#include "Engine/Tweening/Tween.h"

namespace Engine::Tweening {

enum class AuthoredTweenKind : uint8_t {
    Move,           // world position to endValue
    LocalMove,      // local position to endValue
    Scale,          // local scale to endValue
    Rotate,         // world rotation to the Euler angles endValue
    LocalRotate,    // local rotation to the Euler angles endValue
    PunchScale,     // local scale punched by endValue
    PunchPosition,  // local position punched by endValue
    ShakePosition,  // local position shaken with strength endValue
    Jump,           // world position to endValue with hops
    LocalJump,      // local position to endValue with hops
};

// A tween described in content: a designer picks the kind, the end value and the timing, and
// code (or an authored event) plays, restarts or stops it by name; RestartById restarts every
// one with a given id on a scene object. The tween is built on the first play and kept (auto-kill
// off by default), so restarting it replays the same start and end.
class AuthoredTween : public Component {
public:
    AuthoredTween();

    std::string id;
    AuthoredTweenKind kind = AuthoredTweenKind::Move;
    Ptr<Transform> target;  // empty: this component's own transform
    Vec3 endValue;
    float duration = 1;
    float delay = 0;
    Ease ease;               // the library's default ease unless authored
    AnimationCurve curve;    // read when ease is Curve
    int loops = 1;           // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool from = false;
    RotateMode rotateMode = RotateMode::Fast;
    UpdateType updateType = UpdateType::Frame;
    bool realTime = false;
    bool autoPlay = true;    // play when first enabled
    bool autoKill = false;
    int vibrato = 10;        // punch and shake
    float elasticity = 1;    // punch
    float randomness = 90;   // shake
    bool fadeOut = true;     // shake
    float jumpPower = 1;
    int jumps = 1;

    // Builds the tween on first use, else resumes it.
    void Play();
    // From the beginning, delay included (builds the tween if it is gone).
    void Restart();
    void Pause();
    void Rewind();
    void PlayBackwards();
    void Complete();
    void Kill();
    bool IsPlaying() const { return _tween.IsPlaying(); }
    Tween tween() const { return _tween; }

    // Restarts every AuthoredTween with that id on the object (enabled or not); returns how many.
    static int RestartById(SceneObject& object, std::string_view id);

    static void Reflect(TypeBuilder<AuthoredTween>& t);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Tween Build();

    Tween _tween;
    bool _played = false;
    bool _resumeOnEnable = false;
};

}  // namespace Engine::Tweening
