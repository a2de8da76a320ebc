/*
 * Turns a press on this element into an axis drag run by the input system. OnPointerDown starts it
 * and keeps only its handle in _drag, where 0 means none; the movement itself is not followed
 * here.
 */
#include "Engine/UI/UiDragControl.h"

#include "Engine/Core/Register.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/Screen.h"

namespace Engine {

ENGINE_REGISTER(UiDragControl, Component)

void UiDragControl::Reflect(TypeBuilder<UiDragControl>& type) {
    type.Field("horizontalAxis", &UiDragControl::_horizontalAxis,
               "input axis fed by sideways pointer movement (rightwards positive) during a drag that began on this "
               "element; empty leaves it out; an unknown name makes a new axis")
        .Field("verticalAxis", &UiDragControl::_verticalAxis,
               "input axis fed by vertical pointer movement (upwards positive); empty (the default) leaves it out")
        .Field("sensitivity", &UiDragControl::_sensitivity,
               "axis input added by a drag across the whole screen width (each frame adds its share of the "
               "movement); negative reverses the direction");
}

bool UiDragControl::IsDragging() const {
    InputSystem* input = Application::Current().FindModule<InputSystem>();
    // The handle can outlast its drag, so the input system is asked whether it is still active.
    return _drag != 0 && input && input->IsAxisDragActive(_drag);
}

void UiDragControl::OnPointerDown(const PointerEvent& e) {
    // A second finger can't take over while a drag is running.
    if (e.button != 0 || IsDragging()) return;
    // With sensitivity 2 on a screen 1000 pixels wide, each pixel adds 0.002, so 500 pixels add 1.
    // Both axes use this width-based scale.
    float perPixel = _sensitivity / float(Screen::Width());
    _drag = InputSystem::Get().BeginAxisDrag(e.pointerId, _horizontalAxis, _verticalAxis, perPixel);
}

void UiDragControl::OnDisabled() {
    if (InputSystem* input = Application::Current().FindModule<InputSystem>(); input && _drag != 0)
        input->EndAxisDrag(_drag);
    _drag = 0;
}

}  // namespace Engine
