#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Removes its object a while after each enable: CalculatedLifetime, drawn uniformly from
// `lifetime` (seconds), through HealthSugar.KillSelf (the object's own Health when it has one).
// A lifetime of (0, 0) keeps the object.
class Lifetimer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Lifetimer>& t);

    Engine::Vec2 lifetime{1, 1};
    float CalculatedLifetime = 0;  // drawn on enable

    void OnEnabled() override;

protected:
    bool KeepsForever() const { return lifetime.x == 0 && lifetime.y == 0; }
    // Game time of the last enable that scheduled the removal.
    float _enabledAt = 0;
};

}  // namespace Tarn::Common
