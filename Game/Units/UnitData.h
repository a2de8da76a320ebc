#pragma once
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
template <class R>
class RecordBuilder;
}  // namespace Engine

// One level of one unit kind in the unit catalogue.
struct UnitData {
    static void Reflect(Engine::RecordBuilder<UnitData>& r);

    Engine::Ptr<Engine::SceneObject> bot;  // template of the unit
    float health = 0;                      // maximum points
    float damage = 0;                      // per blow or projectile; must be above 0
    float speed = 0;                       // navigation speed
};
