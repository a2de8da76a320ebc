/*
 * Registers a component that holds one authoring flag and exposes it to reflection, with no
 * runtime behaviour of its own.
 */
#include "Tarn/UI/DefaultFontInjection.h"

#include "Engine/Core/Register.h"

namespace Tarn::UI {

void DefaultFontInjection::Reflect(Engine::TypeBuilder<DefaultFontInjection>& t) {
    t.Field("_isOn", &DefaultFontInjection::_isOn, "authoring flag; not read while the game runs");
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::DefaultFontInjection, Engine::Component)
