/*
 * Registers the board cell and reflects its boat, its unit and its busy flag by name.
 */
#include "Game/Point.h"

#include "Engine/Core/Register.h"
#include "Game/BoatMergeHub.h"
#include "Game/BotMergeHub.h"

void Point::Reflect(Engine::TypeBuilder<Point>& t) {
    t.Field("boatMergeHub", &Point::boatMergeHub).Field("botController", &Point::botController).Field("busy", &Point::busy);
}

ENGINE_REGISTER(Point, Engine::Component)
