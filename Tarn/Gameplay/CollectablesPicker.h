#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace Tarn::Gameplay {

// Picks up the collectables its trigger contacts touch: each one not yet picked is picked with
// this object as owner, then Picked is raised with this object. Two pickers touching one
// collectable in the same physics step pick it once (the first contact delivered).
class CollectablesPicker : public Engine::Component {
public:
    Engine::Event<Engine::SceneObject*> Picked;

    void OnTriggerBegin(Engine::Collider& other) override;
};

}  // namespace Tarn::Gameplay
