#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

class Beast;

// Senses beasts through the trigger volume of its object. A beast that enters is held (a later
// one replaces an earlier one); every exit forgets whichever beast is held 3 s later.
class EnemyDetector : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<EnemyDetector>& t);

    static constexpr float ForgetDelay = 3;

    Engine::Ptr<Beast> _detectedBeast;

    // A destroyed beast counts as absent.
    bool EnemyInRange() const;
    // The held beast's position, or the zero vector.
    Engine::Vec3 GetNearestBeastPosition() const;

    void OnTriggerBegin(Engine::Collider& other) override;
    void OnTriggerEnd(Engine::Collider& other) override;

private:
    Engine::Routine ForgetLater();
};
