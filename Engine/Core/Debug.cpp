/*
 * Keeps debug shapes in one shared list: the draw calls append through Push, Shapes exposes the
 * list by reference, and EndFrame removes entries by game time.
 */
#include "Engine/Core/Debug.h"

#include <algorithm>

#include "Engine/Core/Time.h"

namespace Engine::Debug {
namespace {
std::vector<Shape>& List() {
    static std::vector<Shape> shapes;
    return shapes;
}
constexpr size_t kMaxShapes = 100000;  // a runaway caller must not eat the memory
// At the cap the new shape is dropped silently and those already listed stay.
void Push(Shape s) {
    if (List().size() < kMaxShapes) List().push_back(s);
}

// At time 12 a duration of 3 gives 15, so EndFrame keeps the shape while the time is below 15.
// Zero or a negative duration gives 0.
float Until(float duration) { return duration > 0 ? Time::Now() + duration : 0; }
}  // namespace

void DrawLine(Vec3 from, Vec3 to, Color color, float duration) { Push({Shape::Line, from, to, color, Until(duration)}); }
void DrawRay(Vec3 from, Vec3 direction, Color color, float duration) { DrawLine(from, from + direction, color, duration); }
void DrawSphere(Vec3 c, float r, Color color, float duration) { Push({Shape::Sphere, c, {r, r, r}, color, Until(duration)}); }
void DrawWireSphere(Vec3 c, float r, Color color, float duration) {
    Push({Shape::WireSphere, c, {r, r, r}, color, Until(duration)});
}
void DrawBox(Vec3 c, Vec3 size, Color color, float duration) { Push({Shape::Box, c, size, color, Until(duration)}); }
const std::vector<Shape>& Shapes() { return List(); }
void EndFrame() {
    float now = Time::Now();
    std::erase_if(List(), [now](const Shape& s) { return s.until <= now; });
}
void Clear() { List().clear(); }
void BreakInEditor() {}
}  // namespace Engine::Debug
