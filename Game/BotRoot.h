#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Gameplay/UnitRootView.h"

namespace Engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace Engine

// The root of one unit of either side.
class BotRoot : public Engine::Component, public Tarn::Gameplay::UnitRootView {
public:
    static void Reflect(Engine::TypeBuilder<BotRoot>& t);

    bool enemy = false;
    Engine::Ptr<Engine::Material> redMat;  // the enemy side's material, given by Health on creation

    // One of the two dances of the winners, drawn with equal chance.
    void Dance();

    bool IsEnemyUnit() const override { return enemy; }
    Engine::Material* EnemyMaterial() const override;
};
