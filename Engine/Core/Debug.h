#pragma once
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// Lines and solid shapes for gizmos. Recorded for the renderer's debug overlay (drawn when its
// debug switch is on); headless runs only collect them. A shape drawn with a duration stays for
// that many seconds of game time; with 0 it lasts the frame it was drawn in.
namespace Debug {
struct Shape {
    enum Kind { Line, Sphere, Box, WireSphere } kind;
    Vec3 a, b;  // line ends; or centre and size (radius in b.x)
    Color color;
    float until;  // game time the shape stays visible until (0: this frame only)
};
void DrawLine(Vec3 from, Vec3 to, Color color = Color::White(), float duration = 0);
void DrawRay(Vec3 from, Vec3 direction, Color color = Color::White(), float duration = 0);
void DrawSphere(Vec3 centre, float radius, Color color = Color::White(), float duration = 0);
void DrawWireSphere(Vec3 centre, float radius, Color color = Color::White(), float duration = 0);
void DrawBox(Vec3 centre, Vec3 size, Color color = Color::White(), float duration = 0);
const std::vector<Shape>& Shapes();
// Drops shapes whose time has passed; the frame loop calls it.
void EndFrame();
void Clear();
// Pauses play in an authoring tool; a built game has none, so nothing happens.
void BreakInEditor();
}  // namespace Debug

}  // namespace Engine
