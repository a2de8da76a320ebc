/*
 * Follows touches frame by frame and raises an event when the finger has travelled far enough
 * along one axis. OnFrame updates the two positions, DetectSwipe compares them and picks a
 * direction, and SendSwipe hands both to the listeners. Both positions are shared by all touches,
 * so a second finger that begins restarts the measurement.
 */
#include "Tarn/Utilities/TarnSwipes.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Input/Input.h"

namespace Tarn::Utilities {

Engine::Event<SwipeData> TarnSwipes::SwipeHappened;

void TarnSwipes::Reflect(Engine::TypeBuilder<TarnSwipes>& t) {
    t.Field("detectSwipeOnlyAfterRelease", &TarnSwipes::detectSwipeOnlyAfterRelease, "when set, swipes are detected only when the finger lifts")
        .Field("minDistanceForSwipe", &TarnSwipes::minDistanceForSwipe, "screen pixels the finger must move along one axis for a swipe")
        .Field("fingerDownPosition", &TarnSwipes::fingerDownPosition, "the finger's latest position")
        .Field("fingerUpPosition", &TarnSwipes::fingerUpPosition, "where the gesture began, or where the last swipe was reported");
}

void TarnSwipes::OnFrame() {
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                // Both ends start at the same point, so the measured distance is zero and nothing
                // carries over from the previous gesture.
                fingerUpPosition = touch.position;
                fingerDownPosition = touch.position;
                break;
            case Engine::TouchPhase::Moved:
                if (!detectSwipeOnlyAfterRelease) {
                    fingerDownPosition = touch.position;
                    DetectSwipe();
                }
                break;
            case Engine::TouchPhase::Ended:
                // The lift position is stored in either mode; with release-only detection it is
                // the first update since the touch began.
                fingerDownPosition = touch.position;
                DetectSwipe();
                break;
            case Engine::TouchPhase::Stationary:
            case Engine::TouchPhase::Canceled:
                break;
        }
    }
}

void TarnSwipes::DetectSwipe() {
    if (!SwipeDistanceCheckMet()) return;
    // From (100, 100) to (104, 115) the vertical 15 beats the horizontal 4, and dy is positive, so
    // the swipe is Up. Equal distances count as horizontal.
    if (IsVerticalSwipe()) {
        const float dy = fingerDownPosition.y - fingerUpPosition.y;
        SendSwipe(dy > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    } else {
        const float dx = fingerDownPosition.x - fingerUpPosition.x;
        SendSwipe(dx > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    }
    // Must follow SendSwipe, which still reads the old start. Moving it lets one long drag report
    // several swipes.
    fingerUpPosition = fingerDownPosition;
}

bool TarnSwipes::SwipeDistanceCheckMet() const {
    // Strictly greater: with a minimum of 10, a movement of exactly 10 pixels is not a swipe.
    return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}

bool TarnSwipes::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }

float TarnSwipes::VerticalMovementDistance() const { return std::abs(fingerDownPosition.y - fingerUpPosition.y); }

float TarnSwipes::HorizontalMovementDistance() const { return std::abs(fingerDownPosition.x - fingerUpPosition.x); }

void TarnSwipes::SendSwipe(SwipeDirection direction) {
    if (SwipeHappened.IsEmpty()) return;
    SwipeHappened.Raise(SwipeData{fingerDownPosition, fingerUpPosition, direction});
}

}  // namespace Tarn::Utilities

ENGINE_REGISTER(Tarn::Utilities::TarnSwipes, Engine::Component)
