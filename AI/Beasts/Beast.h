#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class NavAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Patrols its waypoints in a circuit. Without waypoints it stands still (one error is logged).
class Beast : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Beast>& t);

    std::vector<Engine::Ptr<Engine::Transform>> _destinations;  // authored, in patrol order
    Engine::Ptr<Engine::NavAgent> _navMeshAgent;
    int _index = 0;

    // The position of the waypoint after the current one (wrapping); the beast's own position
    // when it has no waypoints.
    Engine::Vec3 GetNextDestination();

    void OnCreated() override;
    void OnFrame() override;

private:
    bool _reportedNoWaypoints = false;
};
