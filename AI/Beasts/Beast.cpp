/*
 * Sends a navigation agent from waypoint to waypoint: each frame checks how far it still has to go
 * and, once it is nearly there, hands it the next position.
 */
#include "AI/Beasts/Beast.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Navigation/NavAgent.h"

void Beast::Reflect(Engine::TypeBuilder<Beast>& t) {
    t.Field("_destinations", &Beast::_destinations, "waypoints in patrol order").Field("_navMeshAgent", &Beast::_navMeshAgent, "navigation agent on the same object (found on creation)").Field("_index", &Beast::_index, "index in _destinations of the waypoint last headed for; the next one follows it, wrapping to 0");
}

void Beast::OnCreated() { _navMeshAgent = Get<Engine::NavAgent>(); }

void Beast::OnFrame() {
    Engine::NavAgent* agent = _navMeshAgent.Get();
    if (!agent || _destinations.empty()) {
        if (_destinations.empty()) GetNextDestination();  // reports the missing waypoints once
        return;
    }
    // Heading on from within 1 unit means the waypoint need not be reached exactly.
    if (agent->remainingDistance() < 1) agent->SetDestination(GetNextDestination());
}

Engine::Vec3 Beast::GetNextDestination() {
    if (_destinations.empty()) {
        if (!_reportedNoWaypoints) {
            _reportedNoWaypoints = true;
            Engine::Log::Error("Beast " + sceneObject().name() + " has no waypoints to patrol");
        }
        return transform().position();
    }
    // The index advances before it is read, so from 0 a list of three is visited as 1, 2, 0, 1.
    // Entries are dereferenced directly and must name live transforms.
    ++_index;
    if (_index >= int(_destinations.size())) _index = 0;
    return _destinations[size_t(_index)]->position();
}

ENGINE_REGISTER(Beast, Engine::Component)
