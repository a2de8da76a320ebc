#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

// How carefully an agent steers around the others. None takes it out of mutual avoidance
// altogether: it steers around nobody and nobody steers around it or is pushed by it.
enum class NavAvoidance { None, Low, Medium, Good, High };

// Walks its scene object over the navigation mesh: the application's crowd moves and turns the
// transform after the late frame callbacks. While disabled it is out of the crowd and other code
// may move the transform freely; enabling it again joins the mesh only when a mesh point lies
// within about its height, so an agent far from the mesh (say, on a boat at sea) stays where it
// is and joins once it comes close.
class NavAgent final : public Component {
public:
    static void Reflect(TypeBuilder<NavAgent>& type);
    ~NavAgent() override;

    float speed() const { return _speed; }
    float acceleration() const { return _acceleration; }
    float turnSpeed() const { return _turnSpeed; }  // degrees per second
    float radius() const { return _radius; }
    float height() const { return _height; }
    float stopDistance() const { return _stopDistance; }
    NavAvoidance avoidance() const { return _avoidance; }
    // Lower is more important: the more important of two agents gives way less.
    int avoidancePriority() const { return _avoidancePriority; }
    // Negative values count as zero where they steer the crowd.
    void SetSpeed(float speed);
    void SetAcceleration(float acceleration);
    void SetTurnSpeed(float degreesPerSecond);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetStopDistance(float distance);
    void SetAvoidance(NavAvoidance quality);
    void SetAvoidancePriority(int priority);

    // Plans a path to the mesh point nearest `point`. False when the agent is disabled (nothing
    // happens), when it is not on the mesh yet (the destination is kept for when it joins) or
    // when no mesh point lies near `point` (the current path stays).
    bool SetDestination(Vec3 point);
    // The last destination asked for.
    Vec3 destination() const { return _destination; }
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();
    // Distance still to walk along the path; 0 without a path. Right after SetDestination,
    // before the crowd has planned, it is the straight distance to the destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool isOnMesh() const;

    Vec3 velocity() const;
    // Overrides the crowd at its next update: the agent moves by this velocity (zero holds it in
    // place, and others cannot push it). Does nothing while the agent is disabled. A held agent
    // (overridden or stopped) plans no avoidance of its own, whatever its quality; the others
    // still steer around it.
    void SetVelocity(Vec3 velocity);

    // Keeps the path but holds the agent still while set.
    bool isStopped() const { return _stopped; }
    void SetStopped(bool stopped);

    // Moves the agent and its transform to `position`, keeping its destination. True when it is
    // on the mesh afterwards (enabled, and a mesh point within about its height).
    bool Teleport(Vec3 position);

    // The crowd's separation weight for a priority: strictly increasing over the whole 0..9999
    // range and beyond, so no two priorities that differ there collapse onto one value.
    static float SeparationWeightOf(int priority);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavigationWorld;

    void ParametersChanged();

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _turnSpeed = 360.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stopDistance = 0.0f;
    NavAvoidance _avoidance = NavAvoidance::High;
    int _avoidancePriority = 50;

    // Kept by the navigation world.
    Vec3 _destination;
    Vec3 _overrideVelocity;
    Vec3 _writtenPosition;
    uint32_t _writtenVersion = 0;
    int _slot = -1;         // in the world's list of enabled agents
    int _crowd = -1;        // which crowd holds it, -1 when off the mesh
    int _crowdIndex = -1;
    bool _hasDestination = false;
    bool _overrideSet = false;
    bool _stopped = false;
    bool _warnedOffMesh = false;
};

}  // namespace Engine
