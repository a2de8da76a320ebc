/*
 * Lists the rectangle's four fields for reflection, tying each name to its member and a short help
 * text.
 */
#include "Engine/UI/Rect.h"

#include "Engine/Core/Reflection.h"

namespace Engine {

void Rect::Reflect(RecordBuilder<Rect>& record) {
    record.Field("x", &Rect::x, "left edge")
        .Field("y", &Rect::y, "bottom edge (y grows upwards)")
        .Field("width", &Rect::width, "extent to the right of x")
        .Field("height", &Rect::height, "extent upwards from y");
}

}  // namespace Engine
