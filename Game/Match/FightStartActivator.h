#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Switches scene objects on when the fight starts: controls of the island view that must not
// catch presses during the merge stage (the camera's drag area, say).
class FightStartActivator : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FightStartActivator>& t);

    std::vector<Engine::Ptr<Engine::SceneObject>> targets;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Activate();
};
