/*
 * Tracks whether a boat of the merge board is locked or full and hands out its cells. The busy
 * flag is a snapshot taken by CheckAvailable, not kept up to date as cells change.
 */
#include "Game/Board/BoatMergeHub.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Board/Point.h"

void BoatMergeHub::Reflect(Engine::TypeBuilder<BoatMergeHub>& t) {
    t.Field("points", &BoatMergeHub::points, "the boat's cells in order")
        .Field("busy", &BoatMergeHub::busy, "the boat has no free cell")
        .Field("locked", &BoatMergeHub::locked, "the boat is not available yet")
        .Field("spawnZone", &BoatMergeHub::spawnZone, "object shown once the boat is unlocked")
        .Field("lockSprite", &BoatMergeHub::lockSprite, "object shown while the boat is locked")
        .Field("boatContainer", &BoatMergeHub::boatContainer, "the saved army on the same object (found on creation)")
        .Method("CheckAvailable", &BoatMergeHub::CheckAvailable)
        .Method("Unlock", &BoatMergeHub::Unlock);
}

void BoatMergeHub::OnCreated() {
    boatContainer = Get<BoatContainer>();
    // Overrides any authored value, so each boat starts locked until Unlock is called.
    locked = true;
}

// The cells tie themselves to the units placed back from the saved army 0.15 s after their first
// frame; this runs after that.
void BoatMergeHub::OnFirstFrame() { Schedule("CheckAvailable", 0.2f); }

void BoatMergeHub::CheckAvailable() {
    // A locked boat keeps its former busy value; Unlock does not refresh it either.
    if (locked) return;
    bool anyFree = false;
    for (const auto& point : points)
        if (Point* p = point.Get(); p && !p->busy) anyFree = true;
    // Unset cells do not count as free, so a boat without cells is busy.
    busy = !anyFree;
}

Point* BoatMergeHub::GetFreePoint() {
    for (const auto& point : points) {
        if (Point* p = point.Get(); p && !p->busy) {
            // Runs before the caller fills the cell, so busy is still false when the last free
            // cell is handed out.
            CheckAvailable();
            return p;
        }
    }
    CheckAvailable();
    if (points.empty()) {
        Engine::Log::Error("BoatMergeHub: \"" + sceneObject().name() + "\" has no cells");
        return nullptr;
    }
    // With no free cell this is an occupied one, so the caller has to check busy before placing a
    // unit.
    return points.front().Get();
}

void BoatMergeHub::Unlock() {
    if (Engine::SceneObject* zone = spawnZone.Get()) zone->SetActive(true);
    if (Engine::SceneObject* sprite = lockSprite.Get()) sprite->SetActive(false);
    locked = false;
}

ENGINE_REGISTER(BoatMergeHub, Engine::Component)
