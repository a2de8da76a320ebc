/*
 * Fades a UI graphic so that it turns transparent as the base class's removal falls due.
 * Lifetimer::OnEnabled draws the lifetime and stores the enable time; the routine started on the
 * first frame reads both after its wait, so the enable must have run first.
 */
#include "Tarn/Cameras/FadeoutLifetimer.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Wait.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/UI/UiGraphic.h"

namespace Tarn::Common {

void FadeoutLifetimer::Reflect(Engine::TypeBuilder<FadeoutLifetimer>& t) {
    t.Field("startFadeoutTime", &FadeoutLifetimer::startFadeoutTime, "seconds of game time from the first frame before the fade to transparent begins");
}

void FadeoutLifetimer::OnFirstFrame() { StartRoutine(Fadeout()); }

Engine::Routine FadeoutLifetimer::Fadeout() {
    if (KeepsForever()) co_return;
    const Engine::Ptr<Engine::UiGraphic> graphic(sceneObject().Get<Engine::UiGraphic>());
    if (!graphic) {
        Engine::Log::Error("FadeoutLifetimer on " + sceneObject().name() + " has no UI graphic to fade");
        co_return;
    }
    co_await Engine::Wait(startFadeoutTime);
    // The fade ends with the removal, however late this routine started.
    const float from = Engine::Time::Now();
    // Enabled at 10 with a lifetime of 3 and a wait that ends at 10.5, the fade runs from 10.5 to
    // 13; at 11.75 t is 0.5 and the alpha is half its start.
    const float until = _enabledAt + CalculatedLifetime;
    const float startAlpha = graphic->alpha();
    while (Engine::UiGraphic* g = graphic.Get()) {
        const float now = Engine::Time::Now();
        // When the wait outlasts the lifetime, until is not after from: t is then 1 at once, which
        // also avoids a division by zero.
        const float t = until > from ? Engine::Math::Clamp01((now - from) / (until - from)) : 1.0f;
        g->SetAlpha(startAlpha * (1 - t));
        if (t >= 1) co_return;
        co_await Engine::NextFrame();
    }
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::FadeoutLifetimer, Tarn::Common::Lifetimer)
