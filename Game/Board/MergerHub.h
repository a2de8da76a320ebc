#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BoatMergeHub;
class Point;
namespace HaldenScripts {
class Linker;
}

// The merge board's service: buys level-0 units into free cells, replaces two merged units by
// one of the next level, keeps the purchase buttons' interactable state, unlocks boats by
// progress and puts the board away when the fight starts.
class MergerHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<MergerHub>& t);

    std::vector<Engine::Ptr<BoatMergeHub>> boats;  // boat 0, 1, 2
    Engine::Ptr<Engine::SceneObject> mergeEffect;
    Engine::Ptr<Engine::SceneObject> spawnEffect;

private:
    Engine::Ptr<HaldenScripts::Linker> _linker;

public:
    // Boats open with progress: the first from the start, the second from level 6, the third
    // from level 11 (levels count from 1: passed levels + 1).
    static constexpr int32_t kUnlockLevels[] = {1, 6, 11};
    static int32_t UnlockedBoatCount(int32_t passedLevels);
    // The level from which boat `boat` (0-based) is open; 0 for a boat that never opens.
    static int32_t UnlockLevel(int32_t boat);

    void SpawnNewUnit(bool melee);
    void MergeUnit(int32_t level, Point* point, BoatMergeHub* boat);
    void CheckAvailable();
    // The first boat whose full flag is clear, locked boats included.
    BoatMergeHub* GetFreeBoat() const;
    void OffBoats();
    void CheckBtnDelay();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    HaldenScripts::Linker* linker();
    // Refreshes the full flag of every unlocked boat and returns the first of them with a free
    // cell: a flag left stale by a move or a merge across boats must not send a purchase onto
    // an occupied cell.
    BoatMergeHub* FirstOpenBoat();
};
