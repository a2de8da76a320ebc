/*
 * Registers the swipe's two positions and its direction by name for the engine's reflection.
 */
#include "Tarn/Utilities/SwipeData.h"

#include "Engine/Core/Reflection.h"

void SwipeData::Reflect(Engine::RecordBuilder<SwipeData>& r) {
    r.Field("startPosition", &SwipeData::startPosition)
        .Field("endPosition", &SwipeData::endPosition)
        .Field("direction", &SwipeData::direction);
}
