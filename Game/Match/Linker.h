#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BoatSpawner;
class UIManager;
class MergerHub;
class Tutorial;
class ZoomCamera;

namespace HaldenScripts {

class GameController;

// The level's game services, found once on creation. A service missing from the scene stays
// empty (one error names its type) and every caller skips it, so an operation that reaches
// through here never stops half-way.
class Linker : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Linker>& t);

    Engine::Ptr<GameController> gameController;
    Engine::Ptr<BoatSpawner> boatSpawner;
    Engine::Ptr<UIManager> uiManager;
    Engine::Ptr<MergerHub> mergeHub;
    Engine::Ptr<Tutorial> tutorial;
    Engine::Ptr<ZoomCamera> zoomCamera;
    Engine::Ptr<Engine::Transform> centerUnits;  // follows the centre of the landed player units

    void OnCreated() override;
};

}  // namespace HaldenScripts
