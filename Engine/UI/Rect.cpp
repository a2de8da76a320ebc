/*
 * Registers the rectangle's four fields by name with the engine's reflection system.
 */
#include "Engine/UI/Rect.h"

#include "Engine/Core/Reflection.h"

namespace Engine {

void Rect::Reflect(RecordBuilder<Rect>& record) {
    record.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace Engine
