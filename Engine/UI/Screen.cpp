/*
 * Keeps the screen's size, safe area and dpi in one application module behind free functions.
 * Readers can store the version number and compare it later to learn whether the size or safe area
 * has changed.
 */
#include "Engine/UI/Screen.h"

#include <algorithm>

#include "Engine/Core/Application.h"

namespace Engine {

namespace {
// Portrait phone size, the shape the game is authored for.
struct ScreenState : EngineModule {
    int width = 720;
    int height = 1280;
    bool safeAreaSet = false;
    Rect safeArea;
    float dpi = 320;
    uint32_t version = 1;
};

ScreenState& State() { return Application::Current().Module<ScreenState>(); }
}  // namespace

namespace Screen {
int Width() { return State().width; }
int Height() { return State().height; }
Vec2 Size() { return {float(State().width), float(State().height)}; }

void SetSize(int width, int height) {
    ScreenState& s = State();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Comparing after the clamp means that SetSize(0, 0) on a 1 by 1 screen changes nothing and
    // leaves the version alone.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.version;
}

Rect SafeArea() {
    ScreenState& s = State();
    return s.safeAreaSet ? s.safeArea : Rect(0, 0, float(s.width), float(s.height));
}

void SetSafeArea(Rect area) {
    ScreenState& s = State();
    s.safeAreaSet = true;
    s.safeArea = area;
    ++s.version;
}

void ResetSafeArea() {
    ScreenState& s = State();
    if (!s.safeAreaSet) return;
    s.safeAreaSet = false;
    ++s.version;
}

float Dpi() { return State().dpi; }
// Zero or a negative value keeps the current dpi, and the version doesn't count dpi changes.
void SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : State().dpi; }

uint32_t Version() { return State().version; }
}  // namespace Screen

}  // namespace Engine
