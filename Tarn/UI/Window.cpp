/*
 * Exposes the opening delay to authored content; code reads it through OpenDelay.
 */
#include "Tarn/UI/Window.h"

#include "Engine/Core/Register.h"

namespace Tarn {

void Window::Reflect(Engine::TypeBuilder<Window>& t) { t.Field("_openDelay", &Window::_openDelay, "seconds before the window opens"); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::Window, Engine::Component)
