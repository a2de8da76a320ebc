/*
 * Registers the fields of a swipe record with the engine's reflection, each with a description of
 * what it holds.
 */
#include "Tarn/Utilities/SwipeData.h"

#include "Engine/Core/Reflection.h"

void SwipeData::Reflect(Engine::RecordBuilder<SwipeData>& r) {
    r.Field("startPosition", &SwipeData::startPosition, "the finger's latest position, screen pixels")
        .Field("endPosition", &SwipeData::endPosition, "where the stretch began, screen pixels")
        .Field("direction", &SwipeData::direction, "main direction of the swipe");
}
