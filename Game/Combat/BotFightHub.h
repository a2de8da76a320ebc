#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BotRoot;
class Building;
class ProjectileHub;

// A unit's combat: picks the closest living target ten times a second, decides whether it is
// within reach, turns to it and keeps the attack animation running. The blows themselves come
// from the attack animations (Attack, RangeAttack). Movement steers by the targets found here.
class BotFightHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotFightHub>& t);

    Engine::Ptr<BotRoot> _botRoot;
    Engine::Ptr<BotRoot> _closestEnemy;       // kept until a better one qualifies
    Engine::Ptr<Building> _closestBuilding;   // player units only; kept likewise
    Engine::Ptr<Engine::Transform> spawnPosProjectile;
    Engine::Ptr<ProjectileHub> projectile;    // template
    bool attackRange = false;
    bool _attackbuilding = false;  // never cleared once set

    // Called by name from the attack animations at the moment of the blow or the shot.
    void Attack();
    void RangeAttack();
    BotRoot* CurrentEnemy() const;
    Building* CurrentBuilding() const;

    // One pass of the target search (the routine runs it every 0.1 s).
    void SearchTargets();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Attack reach toward a unit and toward a building for the unit's kind.
    static float UnitRange(const BotRoot& root);
    static float BuildingRange(const BotRoot& root);

private:
    Engine::Routine SearchLoop();
    // Stops, turns toward `target` and keeps the attack animation running.
    void Face(BotRoot& root, Engine::Vec3 target);
    void Shoot(const BotRoot& root, Engine::Transform& target);

    // A reused copy of the building list, so a search allocates nothing once it has grown. (The
    // unit lists are copied once for all searchers: TargetCandidates.)
    std::vector<Engine::Ptr<Building>> _buildingSnapshot;
    bool _missingProjectileReported = false;
};
