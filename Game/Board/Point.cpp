/*
 * Keeps the link between a board cell and the unit standing on it, either set directly by the code
 * that places a unit or recovered by a physics query shortly after the first frame.
 */
#include "Game/Board/Point.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Board/BotMergeHub.h"

namespace {
constexpr float kCheckDelay = 0.15f;
constexpr float kCheckRadius = 0.5f;
}  // namespace

void Point::Reflect(Engine::TypeBuilder<Point>& t) {
    t.Field("boatMergeHub", &Point::boatMergeHub, "the boat this cell belongs to")
        .Field("botController", &Point::botController, "the unit standing on the cell, or empty")
        .Field("busy", &Point::busy, "a unit stands on the cell")
        .Method("SetupBot", &Point::SetupBot)
        .Method("ClearBot", &Point::ClearBot)
        .Method("CheckBot", &Point::CheckBot);
}

// Writes only the cell's side; the caller sets the unit's currentPoint. A null unit frees the
// cell, just as ClearBot does.
void Point::SetupBot(BotMergeHub* bot) {
    botController = bot;
    busy = bot != nullptr;
}

void Point::ClearBot() {
    botController = nullptr;
    busy = false;
}

// The saved armies are rebuilt on the boats' first frame; the cells look a little later.
void Point::OnFirstFrame() { Schedule("CheckBot", kCheckDelay); }

// With no unit in range the cell's fields stay as they are.
void Point::CheckBot() {
    for (Engine::Collider* collider : Engine::Physics::QuerySphere(transform().position(), kCheckRadius)) {
        Engine::SceneObject& object = collider->sceneObject();
        if (!object.HasTag("Bot")) continue;
        // The tagged collider may sit on a child object, so the component is searched for up the
        // hierarchy.
        BotMergeHub* bot = object.FindInParents<BotMergeHub>();
        if (!bot) continue;
        botController = bot;
        busy = true;
        bot->currentPoint = this;
    }
}

ENGINE_REGISTER(Point, Engine::Component)
