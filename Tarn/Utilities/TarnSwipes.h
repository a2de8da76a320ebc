#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Math/Vec2.h"
#include "Tarn/Utilities/SwipeData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Utilities {

// Turns touch gestures into swipes. Every touch of the frame, in order, feeds one gesture
// state: a touch that begins restarts it; a move (unless swipes wait for the release) and a
// lift measure from where the stretch began and report a swipe once one axis has moved more
// than the minimum distance, which then starts a new stretch. Cancelled touches are ignored.
class TarnSwipes : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TarnSwipes>& t);

    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 10;
    // The finger's latest position.
    Engine::Vec2 fingerDownPosition;
    // Where the gesture began, or where the last swipe was reported.
    Engine::Vec2 fingerUpPosition;

    static Engine::Event<SwipeData> SwipeHappened;

    void OnFrame() override;

private:
    void DetectSwipe();
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    void SendSwipe(SwipeDirection direction);
};

}  // namespace Tarn::Utilities
