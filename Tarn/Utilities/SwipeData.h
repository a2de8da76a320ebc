#pragma once
#include "Engine/Math/Vec2.h"
#include "Tarn/Utilities/SwipeDirection.h"

namespace Engine {
template <class R>
class RecordBuilder;
}

// One swipe as TarnSwipes reports it: `startPosition` is the finger's latest position and
// `endPosition` where the stretch began.
struct SwipeData {
    Engine::Vec2 startPosition;
    Engine::Vec2 endPosition;
    SwipeDirection direction = SwipeDirection::Up;

    static void Reflect(Engine::RecordBuilder<SwipeData>& r);
};
