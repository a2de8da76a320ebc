#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BoatContainer;
class Point;

// One boat of the merge board: its cells in fixed order, whether it is full, and whether the
// player has unlocked it yet. Its saved army is the BoatContainer on the same object.
class BoatMergeHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoatMergeHub>& t);

    std::vector<Engine::Ptr<Point>> points;
    bool busy = false;    // no free cell (refreshed by CheckAvailable only)
    bool locked = false;  // set on creation, until Unlock
    Engine::Ptr<Engine::SceneObject> spawnZone;
    Engine::Ptr<Engine::SceneObject> lockSprite;
    Engine::Ptr<BoatContainer> boatContainer;

    // The first free cell, or the first cell when none is free (null without cells); both
    // refresh `busy`.
    Point* GetFreePoint();
    void CheckAvailable();
    void Unlock();

    void OnCreated() override;
    void OnFirstFrame() override;
};
