#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace HaldenScripts {
class Linker;
}
class BoatUiContainer;

// Launches the saved armies, one boat per tap on the water, and keeps the launch strip in step.
class BoatSpawner : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoatSpawner>& t);

    int32_t opensLevelBoat = 0;
    Engine::Ptr<Engine::SceneObject> boat;  // template of the launched boat
    Engine::Ptr<Engine::SceneObject> boatUi;
    std::vector<Engine::Ptr<BoatUiContainer>> boatUiContainers;

    // Fight start: the buttons of the saved armies become available, in ascending boat number.
    void CheckOpensBoat();
    // Every boat is out: the strip goes away.
    void AllBoatSpawned();
    // Launches the selected army at `pickVector`; false when nothing may be launched.
    bool SpawnBoat(Engine::Vec3 pickVector);
    // Called by a button when it becomes the selection: the previous one is deselected.
    void ChangeCurrentContainer(BoatUiContainer* container);
    BoatUiContainer* currentContainer() const;
    int32_t countSpawnedBoat() const { return _countSpawnedBoat; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    Engine::Ptr<BoatUiContainer> _currentContainer;
    int32_t _countSpawnedBoat = 0;
    Engine::Ptr<HaldenScripts::Linker> _linker;
    bool _spawnFirstBoat = false;
    float _startHoriz = 0;
};
