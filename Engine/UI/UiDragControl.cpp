/*
 * Starts an axis drag in the input system on a press with button 0 and keeps just its id, where 0
 * stands for no drag.
 */
#include "Engine/UI/UiDragControl.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/Screen.h"

namespace Engine {

ENGINE_REGISTER(UiDragControl, Component)

void UiDragControl::Reflect(TypeBuilder<UiDragControl>& type) {
    type.Field("horizontalAxis", &UiDragControl::_horizontalAxis)
        .Field("verticalAxis", &UiDragControl::_verticalAxis)
        .Field("sensitivity", &UiDragControl::_sensitivity);
}

bool UiDragControl::IsDragging() const {
    InputSystem* input = Application::Current().FindModule<InputSystem>();
    return _drag != 0 && input && input->IsAxisDragActive(_drag);
}

void UiDragControl::OnPointerDown(const PointerEvent& e) {
    if (e.button != 0 || IsDragging()) return;
    // Sensitivity is spread over the screen width: 10 on a 1000-pixel-wide screen gives 0.01 per
    // pixel, for both axes.
    float perPixel = _sensitivity / float(Screen::Width());
    _drag = InputSystem::Get().BeginAxisDrag(e.pointerId, _horizontalAxis, _verticalAxis, perPixel);
}

void UiDragControl::OnDisabled() {
    if (InputSystem* input = Application::Current().FindModule<InputSystem>(); input && _drag != 0)
        input->EndAxisDrag(_drag);
    // The id is cleared even when the input system is gone, so a re-enabled control starts without
    // a drag.
    _drag = 0;
}

}  // namespace Engine
