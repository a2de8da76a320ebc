/*
 * Holds an agent's settings and requests, and passes them to the navigation world, which does the
 * path work. Two indices steer nearly every call: a slot of 0 or more means the agent is enabled,
 * a crowd of 0 or more means it is also on the mesh. Setters store their value first and then
 * notify the world, which receives only the agent and so must find the new value in its fields.
 * Queries fall back to zero or false when there is no world to ask.
 */
#include "Engine/Navigation/NavAgent.h"

#include <cmath>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine {

ENGINE_REGISTER(NavAgent, Component)

void NavAgent::Reflect(TypeBuilder<NavAgent>& type) {
    // The numbers follow the declaration order of NavAvoidance; SetAvoidance relies on the same
    // order for its range check.
    RegisterEnum<NavAvoidance>({{"None", 0}, {"Low", 1}, {"Medium", 2}, {"Good", 3}, {"High", 4}});
    type.Field("speed", &NavAgent::_speed, "top walking speed in metres per second; 0 or less stands still")
        .Field("acceleration", &NavAgent::_acceleration,
               "metres per second per second it speeds up and brakes at; 0 or less never gets going")
        .Field("turnSpeed", &NavAgent::_turnSpeed,
               "degrees per second the object turns to face its way; 0 or less never turns it")
        .Field("radius", &NavAgent::_radius,
               "metres it keeps from other agents (the distance from walls is the surface's agentRadius); "
               "negative counts as 0")
        .Field("height", &NavAgent::_height,
               "metres; when switched on it joins the mesh only if a mesh point lies within about this distance")
        .Field("stopDistance", &NavAgent::_stopDistance,
               "metres short of the destination at which it brakes to a halt; 0 walks all the way")
        .Field("avoidance", &NavAgent::_avoidance,
               "how carefully it steers around other agents, Low to High; None: it steers around nobody and "
               "nobody around it")
        .Field("avoidancePriority", &NavAgent::_avoidancePriority,
               "lower is more important: of two agents, the lower number gives way less; meant for 0..9999");
}

NavAgent::~NavAgent() {
    // Normally OnDisabled took it out already.
    if (_slot >= 0)
        if (NavigationWorld* w = NavigationWorld::Find()) w->Disable(*this);
}

void NavAgent::OnEnabled() { NavigationWorld::Get().Enable(*this); }

void NavAgent::OnDisabled() {
    // Find may give null, so switching off also works when there is no world.
    if (NavigationWorld* w = NavigationWorld::Find()) w->Disable(*this);
}

void NavAgent::ParametersChanged() {
    // A disabled agent only keeps the new values in its fields.
    if (_slot < 0) return;
    if (NavigationWorld* w = NavigationWorld::Find()) w->ParametersChanged(*this);
}

void NavAgent::SetSpeed(float speed) {
    _speed = speed;
    ParametersChanged();
}
void NavAgent::SetAcceleration(float acceleration) {
    _acceleration = acceleration;
    ParametersChanged();
}
// Stored without notifying the world, unlike the speed; SetStopDistance does the same.
void NavAgent::SetTurnSpeed(float degreesPerSecond) { _turnSpeed = degreesPerSecond; }
void NavAgent::SetRadius(float radius) {
    _radius = radius;
    ParametersChanged();
}
void NavAgent::SetHeight(float height) {
    _height = height;
    ParametersChanged();
}
void NavAgent::SetStopDistance(float distance) { _stopDistance = distance; }
void NavAgent::SetAvoidance(NavAvoidance quality) {
    // Compared as numbers because a cast can produce a value outside the enum; the throw comes
    // before any field changes.
    if (int(quality) < int(NavAvoidance::None) || int(quality) > int(NavAvoidance::High))
        throw ArgumentRangeError("Unknown avoidance quality " + std::to_string(int(quality)) + ".");
    _avoidance = quality;
    ParametersChanged();
}
void NavAgent::SetAvoidancePriority(int priority) {
    _avoidancePriority = priority;
    ParametersChanged();
}

float NavAgent::SeparationWeightOf(int priority) {
    // A sigmoid centred on the middle of 0..9999: steep enough there to keep every step apart in
    // float, bounded everywhere, so even values beyond the range order correctly.
    double x = (double(priority) - 4999.5) / 2500.0;
    // Priority 50 gives x = -1.98 and s = 0.168, so a weight of about 0.586; 9999 gives about
    // 1.917. The result stays between 0.25 and 2.25.
    double s = 0.5 + 0.5 * x / (1.0 + std::fabs(x));
    return float(0.25 + 2.0 * s);
}

bool NavAgent::SetDestination(Vec3 point) {
    if (_slot < 0) return false;
    NavigationWorld& w = NavigationWorld::Get();
    // Asked again for where it is already headed (a chase of a target that stands still).
    if (_hasDestination && point == _destination && w.HasPath(*this)) return true;
    // The request reads the destination from the agent, so the new one is stored first and the old
    // one put back if the request fails.
    Vec3 previous = _destination;
    bool had = _hasDestination;
    _destination = point;
    _hasDestination = true;
    if (_crowd < 0) return false;  // kept for when it joins the mesh
    if (w.RequestDestination(*this)) return true;
    _destination = previous;
    _hasDestination = had;
    return false;
}

void NavAgent::ResetPath() {
    // Cleared even while disabled or off the mesh, so a destination kept for joining is dropped
    // too; destination() still returns the old point.
    _hasDestination = false;
    if (_slot >= 0)
        if (NavigationWorld* w = NavigationWorld::Find()) w->ResetPath(*this);
}

float NavAgent::remainingDistance() const {
    NavigationWorld* w = _crowd >= 0 ? NavigationWorld::Find() : nullptr;
    return w ? w->RemainingDistance(*this) : 0.0f;
}

bool NavAgent::hasPath() const {
    NavigationWorld* w = _crowd >= 0 ? NavigationWorld::Find() : nullptr;
    return w && w->HasPath(*this);
}

bool NavAgent::isOnMesh() const {
    NavigationWorld* w = _crowd >= 0 ? NavigationWorld::Find() : nullptr;
    return w && w->IsOnMesh(*this);
}

Vec3 NavAgent::velocity() const {
    // Tests the slot, not the crowd as the queries above do, so an enabled agent off the mesh asks
    // the world too.
    NavigationWorld* w = _slot >= 0 ? NavigationWorld::Find() : nullptr;
    return w ? w->Velocity(*this) : Vec3{};
}

void NavAgent::SetVelocity(Vec3 velocity) {
    if (_slot < 0) return;
    _overrideVelocity = velocity;
    // A separate flag is needed because a zero velocity is a valid override that holds the agent
    // in place.
    _overrideSet = true;
}

void NavAgent::SetStopped(bool stopped) { _stopped = stopped; }

bool NavAgent::Teleport(Vec3 position) {
    // A disabled agent has no place in the world's list, so only its transform moves.
    if (_slot < 0) {
        transform().SetPosition(position);
        return false;
    }
    return NavigationWorld::Get().Teleport(*this, position);
}

}  // namespace Engine
