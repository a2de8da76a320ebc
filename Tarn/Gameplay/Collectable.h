#pragma once
#include "Engine/Core/Component.h"
#include "Tarn/Gameplay/ICollectable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// A pickup: picked once, then removed after `_lifeTimeAfterPick` seconds (a negative value keeps
// it), and told who picked it through OnPick.
class Collectable : public Engine::Component, public ICollectable {
public:
    static void Reflect(Engine::TypeBuilder<Collectable>& t);

    // Seconds until the picked object is removed; negative keeps it. Authored.
    float _lifeTimeAfterPick = 1;

    bool IsPicked() const override { return _isPicked; }
    // A second pick raises InvalidOperationError "Already picked!". Otherwise: marks the
    // collectable picked, schedules the removal of its object through HealthSugar::KillSelf (a
    // Health on the object itself dies after the delay in real time; any other object is
    // destroyed after that much game time, 0 meaning the end of the frame), then calls OnPick.
    // An error of OnPick reaches the caller with the collectable already used up.
    void Pick(Engine::SceneObject* owner) override;

protected:
    virtual void OnPick(Engine::SceneObject* owner) = 0;

private:
    bool _isPicked = false;
};

}  // namespace Tarn::Gameplay
