/*
 * Answers input questions from the engine's input state at the moment of the call, keeping only a
 * reusable hit buffer. Each direction query folds an arrow key and a letter key into one answer
 * through the Either helpers. Swipes take another path: the vector becomes a clockwise angle,
 * which is then sorted into bands that give a direction. The arrow-key vector and its callbacks
 * use the same held-key tests.
 */
#include "Tarn/Utilities/TarnInput.h"

#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/PointerSystem.h"
#include "Tarn/Utilities/MathSugar.h"

namespace Tarn::Utilities {

using Engine::Key;
namespace Input = Engine::Input;

namespace {
bool EitherPressed(Key a, Key b) { return Input::KeyPressed(a) || Input::KeyPressed(b); }
bool EitherHeld(Key a, Key b) { return Input::KeyHeld(a) || Input::KeyHeld(b); }
// True as soon as one of the two keys goes up, even if the other is still held, so a direction can
// read as released and pressing in the same frame.
bool EitherReleased(Key a, Key b) { return Input::KeyReleased(a) || Input::KeyReleased(b); }

// Both ends count, so neighbouring bands share an edge and the band tested first takes it.
bool InBand(float angle, float from, float to) { return angle >= from && angle <= to; }
}  // namespace

Engine::Vec3 TarnInput::MousePosition() { return Engine::Vec3(Input::PointerPosition(), 0); }
bool TarnInput::IsMousePressed() { return Input::Pressed(0); }
bool TarnInput::IsMousePressing() { return Input::Held(0); }
bool TarnInput::IsMouseReleased() { return Input::Released(0); }

bool TarnInput::IsLeftPressed() { return EitherPressed(Key::LeftArrow, Key::A); }
bool TarnInput::IsLeftPressing() { return EitherHeld(Key::LeftArrow, Key::A); }
bool TarnInput::IsLeftReleased() { return EitherReleased(Key::LeftArrow, Key::A); }
bool TarnInput::IsRightPressed() { return EitherPressed(Key::RightArrow, Key::D); }
bool TarnInput::IsRightPressing() { return EitherHeld(Key::RightArrow, Key::D); }
bool TarnInput::IsRightReleased() { return EitherReleased(Key::RightArrow, Key::D); }
bool TarnInput::IsUpPressed() { return EitherPressed(Key::UpArrow, Key::W); }
bool TarnInput::IsUpPressing() { return EitherHeld(Key::UpArrow, Key::W); }
bool TarnInput::IsUpReleased() { return EitherReleased(Key::UpArrow, Key::W); }
bool TarnInput::IsDownPressed() { return EitherPressed(Key::DownArrow, Key::S); }
bool TarnInput::IsDownPressing() { return EitherHeld(Key::DownArrow, Key::S); }
bool TarnInput::IsDownReleased() { return EitherReleased(Key::DownArrow, Key::S); }

bool TarnInput::IsMouseOverSceneObject() {
    if (!Engine::Application::Exists()) return false;
    auto* pointers = Engine::Application::Current().FindModule<Engine::PointerSystem>();
    if (!pointers || !pointers->enabled()) return false;
    // Asked every frame by some callers: the buffer keeps its capacity.
    static thread_local std::vector<Engine::PointerHit> hits;
    pointers->CastAll(Input::PointerPosition(), hits);
    // The answer is taken before the clear, which keeps hits from outliving the call in the static
    // buffer.
    const bool any = !hits.empty();
    hits.clear();
    return any;
}

float TarnInput::GetAngleFromSwipe(Engine::Vec2 swipe) {
    // Angle360 runs counter-clockwise, so the subtraction turns it clockwise: a swipe to the right
    // measures 270 there and 90 here.
    return 360.0f - MathSugar::Angle360(Engine::Vec2::Up(), swipe);
}

Engine::Vec2 TarnInput::GetDirectionVectorFromSwipe(Engine::Vec2 swipe, float offset) {
    const float a = GetAngleFromSwipe(swipe);
    // With offset 0, a swipe to the right has angle 90, falls between 45 and 135 and gives (-1,
    // 0). An angle of exactly 45 fits two bands and gives (0, -1), as this test comes first.
    if (InBand(a, offset - 45, offset + 45)) return {0, -1};
    if (InBand(a, offset + 45, offset + 135)) return {-1, 0};
    if (InBand(a, offset + 135, offset + 225)) return {0, 1};
    if (InBand(a, offset + 225, offset + 315)) return {1, 0};
    return {0, 0};
}

Engine::Vec3 TarnInput::GetDirectionVectorFromArrowKeys(Engine::Vec2 /*swipe*/, bool is3d) {
    // The result is not normalised: right and up held together give (1, 0, 1) in 3D, about 1.41
    // long.
    const float x = IsRightPressing() ? 1.0f : (IsLeftPressing() ? -1.0f : 0.0f);
    const float vertical = IsDownPressing() ? -1.0f : (IsUpPressing() ? 1.0f : 0.0f);
    return is3d ? Engine::Vec3{x, 0, vertical} : Engine::Vec3{x, vertical, 0};
}

Engine::Vec3 TarnInput::GetDirectionVectorFromArrowKeys(Engine::Vec2 swipe, const std::function<void()>& left,
                                                        const std::function<void()>& right,
                                                        const std::function<void()>& up,
                                                        const std::function<void()>& down, bool is3d) {
    // The vector is read before the callbacks run, so they cannot change it. Opposite keys do not
    // cancel below: with left and right both held, both callbacks run while x is 1.
    const Engine::Vec3 direction = GetDirectionVectorFromArrowKeys(swipe, is3d);
    if (left && IsLeftPressing()) left();
    if (right && IsRightPressing()) right();
    if (up && IsUpPressing()) up();
    if (down && IsDownPressing()) down();
    return direction;
}

}  // namespace Tarn::Utilities
