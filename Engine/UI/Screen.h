#pragma once
#include <cstdint>

#include "Engine/Math/Vec2.h"
#include "Engine/UI/Rect.h"

namespace Engine {

// The device screen (or window) in pixels, origin at the lower-left corner, y up. Headless runs
// and tests set the size themselves; the window layer sets it from the platform.
namespace Screen {
int Width();
int Height();
Vec2 Size();
// Sizes below one pixel are raised to one, so aspect ratios never divide by zero.
void SetSize(int width, int height);

// The part of the screen not covered by cut-outs and rounded corners. Follows the full screen
// until set explicitly.
Rect SafeArea();
void SetSafeArea(Rect area);
void ResetSafeArea();

float Dpi();
void SetDpi(float dpi);

// Increases whenever the size or the safe area changes.
uint32_t Version();
}  // namespace Screen

}  // namespace Engine
