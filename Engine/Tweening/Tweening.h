#pragma once
// The tweening library: tweens of floats, vectors, colours and rotations through a getter and a
// setter, punch, shake, jump and blendable moves, delayed calls, and the global controls. The
// transform shortcuts are in TransformTweens.h; other modules wrap these generic forms in their
// own shortcuts (UI alpha, material colours, camera distances).
#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Ease.h"
#include "Engine/Tweening/Tween.h"
#include "Engine/Tweening/TweenModule.h"

namespace Engine::Tweening {

namespace detail {
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr uint8_t width = 1;
    static constexpr Motion kind = Motion::Lerp;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* v) { return v[0]; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr uint8_t width = 2;
    static constexpr Motion kind = Motion::Lerp;
    static void Pack(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 Unpack(const float* v) { return {v[0], v[1]}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr uint8_t width = 3;
    static constexpr Motion kind = Motion::Lerp;
    static void Pack(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 Unpack(const float* v) { return {v[0], v[1], v[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr uint8_t width = 4;
    static constexpr Motion kind = Motion::Lerp;
    static void Pack(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};
template <>
struct ValueTraits<Quat> {
    static constexpr uint8_t width = 4;
    static constexpr Motion kind = Motion::Slerp;
    static void Pack(Quat v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
    static Quat Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

template <class T>
concept Tweenable = requires { ValueTraits<T>::width; };
template <class T>
concept Vector = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;

template <class G, class T>
concept GetterOf = std::is_invocable_v<G&> && std::is_convertible_v<std::invoke_result_t<G&>, T>;
template <class S, class T>
concept SetterOf = std::is_invocable_v<S&, T>;

template <class T, class G, class S>
TweenSpec CallableSpec(Motion kind, const Object* target, G&& getter, S&& setter, float duration) {
    TweenSpec request;
    request.kind = kind;
    request.accessor = Accessor::Callable;
    request.width = ValueTraits<T>::width;
    request.target = target;
    request.duration = duration;
    request.getter = [g = std::forward<G>(getter)](float* out) mutable { ValueTraits<T>::Pack(T(g()), out); };
    request.setter = [s = std::forward<S>(setter)](const float* v) mutable { s(ValueTraits<T>::Unpack(v)); };
    return request;
}
}  // namespace detail

// A tween of any value through a getter and a setter: float, Vec2, Vec3, Color, or Quat (the
// shortest way). With a target it dies with the target, so the getter and setter may hold raw
// pointers to it.
template <detail::Tweenable T, class G, class S>
    requires detail::GetterOf<G, T> && detail::SetterOf<S, T>
Tween To(G getter, S setter, T end, float duration) {
    TweenSpec request = detail::CallableSpec<T>(detail::ValueTraits<T>::kind, nullptr, std::move(getter),
                                             std::move(setter), duration);
    detail::ValueTraits<T>::Pack(end, request.param);
    return TweenModule::Current().Create(std::move(request));
}
template <detail::Tweenable T, class G, class S>
    requires detail::GetterOf<G, T> && detail::SetterOf<S, T>
Tween To(const Object& target, G getter, S setter, T end, float duration) {
    TweenSpec request = detail::CallableSpec<T>(detail::ValueTraits<T>::kind, &target, std::move(getter),
                                             std::move(setter), duration);
    detail::ValueTraits<T>::Pack(end, request.param);
    return TweenModule::Current().Create(std::move(request));
}
// A float field of `owner` (which must outlive the field), written directly: the cheapest tween.
Tween To(const Object& owner, float& field, float end, float duration);

// Swings the value towards value + punch and back around it, each swing smaller, ending where it
// started. vibrato: swings after the first; elasticity 0..1: how far it swings past the start.
template <detail::Vector T, class G, class S>
    requires detail::GetterOf<G, T> && detail::SetterOf<S, T>
Tween Punch(const Object* target, G getter, S setter, T punch, float duration, int vibrato = 10,
            float elasticity = 1) {
    TweenSpec request = detail::CallableSpec<T>(Motion::Punch, target, std::move(getter), std::move(setter), duration);
    detail::ValueTraits<T>::Pack(punch, request.param);
    request.aux[0] = float(vibrato);
    request.aux[1] = elasticity;
    return TweenModule::Current().Create(std::move(request));
}

// Random offsets around the start value, up to `strength` on each axis, ending where it started.
// vibrato: number of shake points; randomness 0..180: degrees by which each direction strays
// from the opposite of the previous one; fadeOut: the offsets shrink towards the end. A Vec3 with
// zero z strength shakes in the XY plane only.
template <detail::Vector T, class G, class S>
    requires detail::GetterOf<G, T> && detail::SetterOf<S, T>
Tween Shake(const Object* target, G getter, S setter, float duration, T strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true) {
    TweenSpec request = detail::CallableSpec<T>(Motion::Shake, target, std::move(getter), std::move(setter), duration);
    detail::ValueTraits<T>::Pack(strength, request.param);
    request.planar = detail::ValueTraits<T>::width < 3 || request.param[2] == 0;
    request.aux[0] = float(vibrato);
    request.aux[1] = randomness;
    request.aux[2] = fadeOut ? 1.0f : 0.0f;
    return TweenModule::Current().Create(std::move(request));
}

// Moves to `end` while hopping `jumps` times, each arc `power` high on the y component.
template <class G, class S>
    requires detail::GetterOf<G, Vec3> && detail::SetterOf<S, Vec3>
Tween Jump(const Object* target, G getter, S setter, Vec3 end, float power, int jumps, float duration) {
    TweenSpec request = detail::CallableSpec<Vec3>(Motion::Jump, target, std::move(getter), std::move(setter), duration);
    detail::ValueTraits<Vec3>::Pack(end, request.param);
    request.aux[0] = power;
    request.aux[1] = float(jumps);
    return TweenModule::Current().Create(std::move(request));
}

// A blendable relative change: each update adds the change made since the last one to whatever
// the value is now, so several such tweens on one value all apply their full change.
template <detail::Vector T, class G, class S>
    requires detail::GetterOf<G, T> && detail::SetterOf<S, T>
Tween BlendBy(const Object* target, G getter, S setter, T by, float duration) {
    TweenSpec request = detail::CallableSpec<T>(Motion::Lerp, target, std::move(getter), std::move(setter), duration);
    detail::ValueTraits<T>::Pack(by, request.param);
    request.additive = true;
    return TweenModule::Current().Create(std::move(request));
}

// Calls fn after `delay` seconds (of real time with realTime, else game time). It is a tween:
// Kill stops it, KillAll takes it away, SetTarget ties it to an object.
Tween DelayedCall(float delay, Callback fn, bool realTime = false);

// Kills every tween; returns how many. With complete, each first jumps to its end and completes.
int KillAll(bool complete = false);
int Kill(const Object& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
// Live tweens with that id, oldest first.
std::vector<Tween> FindById(std::string_view id);
int ActiveCount();
bool IsTweening(const Object& target, bool playingOnly = false);
int PauseAll();
int PlayAll();

// Advances the tweens of UpdateType::Manual by `delta` seconds.
void UpdateManual(float delta);

// Defaults of new tweens in the running application (initially from the TweenDefaults asset).
Ease DefaultEase();
void SetDefaultEase(Ease ease);
bool AutoPlay();
void SetAutoPlay(bool autoPlay);
bool AutoKill();
void SetAutoKill(bool autoKill);

}  // namespace Engine::Tweening
