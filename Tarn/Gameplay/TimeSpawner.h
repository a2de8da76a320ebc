#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// While enabled, copies `templateObject` at the spawner's position and rotation, at the scene
// root, whenever the game time is strictly later than `_timeOfNextSpawn`; the next spawn comes
// a delay uniform in [_delayBetweenSpawns.x, _delayBetweenSpawns.y] after the spawning frame.
class TimeSpawner : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TimeSpawner>& t);

    Engine::Ptr<Engine::Transform> templateObject;
    Engine::Vec2 _delayBetweenSpawns;
    float _timeOfNextSpawn = 0;

    void OnFrame() override;
};

}  // namespace Tarn::Gameplay
