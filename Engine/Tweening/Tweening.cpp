/*
 * Gives callers plain functions over the running application's TweenModule, which holds the tweens
 * and the defaults. Functions that start tweens, advance manual ones or touch the defaults go
 * through Current(), which makes the module if needed. Those that count, find, kill, pause or
 * resume go through Existing(), so calling them before any tween was made reports 0, false or an
 * empty vector and makes nothing.
 */
#include "Engine/Tweening/Tweening.h"

namespace Engine::Tweening {

Tween To(const Object& owner, float& field, float end, float duration) {
    TweenSpec request;
    request.kind = Motion::Lerp;
    request.accessor = Accessor::Field;
    request.width = 1;
    // The request holds the field's address, not a copy of its value, so the float must stay where
    // it is while the tween can still write to it.
    request.field = &field;
    request.target = &owner;
    request.param[0] = end;
    request.duration = duration;
    return TweenModule::Current().Create(std::move(request));
}

Tween DelayedCall(float delay, Callback fn, bool realTime) {
    return TweenModule::Current().DelayedCall(delay, std::move(fn), realTime);
}

int KillAll(bool complete) {
    auto* m = TweenModule::Existing();
    return m ? m->KillAll(complete) : 0;
}

int Kill(const Object& target, bool complete) {
    auto* m = TweenModule::Existing();
    // Tweens are matched by the object's id, not its address.
    return m ? m->KillTarget(target.id(), complete) : 0;
}

int KillById(std::string_view id, bool complete) {
    auto* m = TweenModule::Existing();
    return m ? m->KillId(id, complete) : 0;
}

std::vector<Tween> FindById(std::string_view id) {
    std::vector<Tween> out;
    if (auto* m = TweenModule::Existing()) m->FindId(id, out);
    return out;
}

int ActiveCount() {
    auto* m = TweenModule::Existing();
    return m ? m->CountActive() : 0;
}

bool IsTweening(const Object& target, bool playingOnly) {
    auto* m = TweenModule::Existing();
    return m && m->CountTarget(target.id(), playingOnly) > 0;
}

int PauseAll() {
    auto* m = TweenModule::Existing();
    return m ? m->PauseAll() : 0;
}

int PlayAll() {
    auto* m = TweenModule::Existing();
    return m ? m->PlayAll() : 0;
}

void UpdateManual(float delta) { TweenModule::Current().Update(UpdateType::Manual, delta); }

Ease DefaultEase() { return TweenModule::Current().defaultEase; }
void SetDefaultEase(Ease ease) { TweenModule::Current().defaultEase = ease; }
bool AutoPlay() { return TweenModule::Current().autoPlay; }
void SetAutoPlay(bool autoPlay) { TweenModule::Current().autoPlay = autoPlay; }
bool AutoKill() { return TweenModule::Current().autoKill; }
void SetAutoKill(bool autoKill) { TweenModule::Current().autoKill = autoKill; }

}  // namespace Engine::Tweening
