/*
 * Forwards the handle calls to the running TweenModule, passing the handle itself so that the
 * module can check its index and serial. Without a module, settings and controls do nothing and
 * queries return a neutral value such as false, 0 or Frame. No tween state is kept here, so copies
 * of a handle act on the same pooled tween.
 */
#include "Engine/Tweening/Tween.h"

#include <cmath>
#include <limits>

#include "Engine/Tweening/TweenModule.h"

namespace Engine::Tweening {

namespace {
// Controls and queries never make the module: with none there is no live tween to act on.
TweenModule* M() { return TweenModule::Existing(); }
// Marks an ease parameter as not given. 0 could not do this, since a caller may mean it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// The module stores both NaNs, so this also drops an amount and period set by an earlier call.
Tween Tween::SetEase(Ease ease) const { return SetEase(ease, kNaN, kNaN); }
Tween Tween::SetEase(Ease ease, float amount, float period) const {
    if (auto* m = M()) m->SetEase(*this, ease, amount, period);
    return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto* m = M()) m->SetCurve(*this, curve);
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* m = M()) m->SetLoops(*this, loops, type);
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (auto* m = M()) m->SetDelay(*this, seconds);
    return *this;
}
Tween Tween::SetRelative(bool relative) const {
    if (auto* m = M()) m->SetRelative(*this, relative);
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) const {
    if (auto* m = M()) m->SetAutoKill(*this, autoKill);
    return *this;
}
Tween Tween::SetUpdate(UpdateType type) const {
    if (auto* m = M()) m->SetUpdate(*this, type);
    return *this;
}
// The change of type moves the tween to another list but keeps its index and serial, so the second
// call still finds it.
Tween Tween::SetUpdate(UpdateType type, bool realTime) const {
    if (auto* m = M()) {
        m->SetUpdate(*this, type);
        m->SetRealTime(*this, realTime);
    }
    return *this;
}
Tween Tween::SetRealTime(bool realTime) const {
    if (auto* m = M()) m->SetRealTime(*this, realTime);
    return *this;
}
Tween Tween::SetId(std::string_view id) const {
    if (auto* m = M()) m->SetId(*this, id);
    return *this;
}
Tween Tween::SetTarget(const Object& target) const {
    if (auto* m = M()) m->SetTarget(*this, target);
    return *this;
}
Tween Tween::From() const {
    if (auto* m = M()) m->From(*this);
    return *this;
}

// The id is dropped here; use AddUpdateCallback when the callback has to be removed again.
Tween Tween::OnUpdate(Callback fn, const Object* owner) const {
    AddUpdateCallback(std::move(fn), owner);
    return *this;
}
// The id is empty, and tests false, when there is no module, the tween is inactive or `fn` is
// empty.
CallbackId Tween::AddUpdateCallback(Callback fn, const Object* owner) const {
    auto* m = M();
    return m ? m->AddCallback(*this, TweenModule::kUpdateList, std::move(fn), owner) : CallbackId{};
}
bool Tween::RemoveUpdateCallback(CallbackId id) const {
    auto* m = M();
    return m && m->RemoveUpdateCallback(*this, id);
}
Tween Tween::OnComplete(Callback fn, const Object* owner) const {
    if (auto* m = M()) m->AddCallback(*this, TweenModule::kCompleteList, std::move(fn), owner);
    return *this;
}
Tween Tween::OnKill(Callback fn, const Object* owner) const {
    if (auto* m = M()) m->AddCallback(*this, TweenModule::kKillList, std::move(fn), owner);
    return *this;
}

void Tween::Play() const {
    // Direction 0 keeps the present direction, 1 turns the tween forwards and -1 backwards.
    if (auto* m = M()) m->Play(*this, 0);
}
void Tween::PlayForward() const {
    if (auto* m = M()) m->Play(*this, 1);
}
void Tween::PlayBackwards() const {
    if (auto* m = M()) m->Play(*this, -1);
}
void Tween::Pause() const {
    if (auto* m = M()) m->Pause(*this);
}
void Tween::Restart(bool includeDelay) const {
    if (auto* m = M()) m->Restart(*this, includeDelay);
}
void Tween::Rewind(bool includeDelay) const {
    if (auto* m = M()) m->Rewind(*this, includeDelay);
}
void Tween::Goto(float seconds, bool andPlay) const {
    if (auto* m = M()) m->Goto(*this, seconds, andPlay);
}
void Tween::Complete() const {
    if (auto* m = M()) m->Complete(*this);
}
void Tween::Kill(bool complete) const {
    if (auto* m = M()) m->Kill(*this, complete);
}

bool Tween::IsActive() const {
    auto* m = M();
    return m && m->IsActive(*this);
}
bool Tween::IsPlaying() const {
    auto* m = M();
    return m && m->IsPlaying(*this);
}
bool Tween::IsComplete() const {
    auto* m = M();
    return m && m->IsComplete(*this);
}
bool Tween::IsBackwards() const {
    auto* m = M();
    return m && m->IsBackwards(*this);
}
// The module counts in double, so rounding to float affects just the returned number and not the
// running time.
float Tween::Elapsed(bool includeLoops) const {
    auto* m = M();
    return m ? float(m->Elapsed(*this, includeLoops)) : 0.0f;
}
float Tween::Duration(bool includeLoops) const {
    auto* m = M();
    return m ? float(m->Duration(*this, includeLoops)) : 0.0f;
}
int Tween::CompletedLoops() const {
    auto* m = M();
    return m ? m->CompletedLoops(*this) : 0;
}
float Tween::Delay() const {
    auto* m = M();
    return m ? m->Delay(*this) : 0.0f;
}
int Tween::Loops() const {
    auto* m = M();
    return m ? m->Loops(*this) : 0;
}
// Frame is also what a new tween starts with, so this result alone doesn't tell whether the handle
// is active.
UpdateType Tween::updateType() const {
    auto* m = M();
    return m ? m->GetUpdateType(*this) : UpdateType::Frame;
}
// The view points into the module's own string. Copy the text if it must outlast a change of id or
// the end of the tween.
std::string_view Tween::id() const {
    auto* m = M();
    return m ? m->GetId(*this) : std::string_view();
}

// The handle is captured by value, so the awaiter doesn't depend on this object. Both tests are
// needed: an auto-killed tween is inactive and no longer reads as complete, while one with
// auto-kill off stays active after completing. A tween that played back to its start is merely
// paused, so the wait goes on.
PredicateAwaiter Tween::Finished() const {
    Tween self = *this;
    return PredicateAwaiter([self] { return !self.IsActive() || self.IsComplete(); });
}

}  // namespace Engine::Tweening
