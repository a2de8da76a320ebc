/*
 * Switches a pip between its filled and empty bodies and punches the one now shown. OnFirstFrame
 * stamps the time that SetIsFilled measures its grace period against.
 */
#include "Tarn/UI/Dot.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Tarn/Animations/TweenSugar.h"

namespace Tarn::UI {

namespace {
constexpr float kPunchGrace = 0.1f;
}

void Dot::Reflect(Engine::TypeBuilder<Dot>& t) {
    t.Field("_onBody", &Dot::_onBody, "object shown while the pip is filled").Field("_offBody", &Dot::_offBody, "object shown while the pip is empty").Field("_timeSinceStart", &Dot::_timeSinceStart, "game time of the pip's first frame (set then); it does not bounce for 0.1 s after it");
}

void Dot::OnFirstFrame() {
    _timeSinceStart = Engine::Time::Now();
    _started = true;
}

void Dot::SetIsFilled(bool value) {
    Engine::SceneObject* on = _onBody.Get();
    Engine::SceneObject* off = _offBody.Get();
    if (on) on->SetActive(value);
    if (off) off->SetActive(!value);
    Engine::SceneObject* shown = value ? on : off;
    // _started matters because _timeSinceStart is 0 until the first frame: at game time 5 the
    // difference would be 5 and pass the 0.1 s test for a brand new pip.
    if (shown && _started && Engine::Time::Now() - _timeSinceStart >= kPunchGrace)
        Tarn::Utilities::TweenSugar::PunchUI(shown->transform());
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::Dot, Engine::Component)
