#pragma once

#include "Engine/Core/SceneObject.h"

namespace Engine {
class Material;
}

namespace Tarn::Gameplay {

// What Health and HealthBar read from a unit root on their object. The framework knows no unit
// type of its own: a game's unit root implements this view.
class UnitRootView {
public:
    virtual ~UnitRootView() = default;
    virtual bool IsEnemyUnit() const = 0;
    // Given to the renderers of an enemy unit on creation; null leaves them as authored.
    virtual Engine::Material* EnemyMaterial() const = 0;

    // The first live component of the object that implements this view, or null. (Typed lookups
    // of the engine take component types only.)
    static UnitRootView* On(const Engine::SceneObject& object) {
        for (const auto& c : object.components())
            if (c && c->IsAlive())
                if (auto* view = dynamic_cast<UnitRootView*>(c.get())) return view;
        return nullptr;
    }
};

}  // namespace Tarn::Gameplay
