/*
 * Registers a component without data or behaviour; its mere presence on an object, tested through
 * Get, is what counts.
 */
#include "Tarn/Animations/AvoidChildrenFade.h"

#include "Engine/Core/Register.h"

namespace Third::Tarn_Scripts::Animations {

void AvoidChildrenFade::Reflect(Engine::TypeBuilder<AvoidChildrenFade>& t) {
    t.FullName("_3rd.Tarn_Scripts.Animations.AvoidChildrenFade");
}

}  // namespace Third::Tarn_Scripts::Animations

ENGINE_REGISTER(Third::Tarn_Scripts::Animations::AvoidChildrenFade, Engine::Component)
