#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// On every entry of the player into its trigger, switches `_target` on or off as
// `_activityStateOnPlayerEnter` says (an empty target is left alone).
class SetActivityOnPlayerEnter : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SetActivityOnPlayerEnter>& t);

    bool _activityStateOnPlayerEnter = false;
    Engine::Ptr<Engine::SceneObject> _target;

    void OnTriggerBegin(Engine::Collider& other) override;
};

}  // namespace Tarn
