#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class ParticleEffect;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace HaldenScripts {
class GameController;
class Linker;
}  // namespace HaldenScripts
namespace Tarn::Gameplay {
class Health;
}

// An enemy building: a target of the player's units once no enemy unit is left. It burns as it
// weakens and counts toward the win when it falls.
class Building : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Building>& t);

    bool destroyed = false;
    Engine::Ptr<HaldenScripts::Linker> _linker;
    Engine::Ptr<Tarn::Gameplay::Health> _health;
    Engine::Ptr<Engine::ParticleEffect> smallFire;
    Engine::Ptr<Engine::ParticleEffect> bigFire;
    Engine::Ptr<Engine::ParticleEffect> coinsEffect;

    void Damaged(float damage);
    // From the first launch on, the building is a target.
    void AddToListBuilding();
    void UpdateCountBuild();
    // The level's match controller: the Linker's, or the scene's first without a Linker.
    HaldenScripts::GameController* Controller() const;

    void OnCreated() override;
    void OnDestroyed() override;
};
