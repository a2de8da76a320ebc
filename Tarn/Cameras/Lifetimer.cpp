/*
 * Draws a lifetime and schedules the object's removal on each enable. The drawn value and the
 * enable time are kept for FadeoutLifetimer, which adds them to get the end of its fade, so the
 * two must be set together.
 */
#include "Tarn/Cameras/Lifetimer.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Tarn/Gameplay/HealthSugar.h"

namespace Tarn::Common {

void Lifetimer::Reflect(Engine::TypeBuilder<Lifetimer>& t) { t.Field("lifetime", &Lifetimer::lifetime, "seconds from each enable until the object is removed, drawn from (lower, upper); (0, 0) keeps it"); }

void Lifetimer::OnEnabled() {
    if (KeepsForever()) return;
    CalculatedLifetime = Engine::Random::Range(lifetime.x, lifetime.y);
    _enabledAt = Engine::Time::Now();
    Utilities::HealthSugar::KillSelf(&sceneObject(), CalculatedLifetime, false);
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::Lifetimer, Engine::Component)
