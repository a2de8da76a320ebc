#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
class UiGroup;
template <class T>
class TypeBuilder;
}  // namespace Engine

// The one-time hint that tells the player to send the army: shown at fight start until a first
// launch puts it away for good ("CompleteArmySend" in the save store).
class Tutorial : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Tutorial>& t);

    Engine::Ptr<Engine::SceneObject> hand;
    Engine::Ptr<Engine::SceneObject> sendArmyText;
    Engine::Ptr<Engine::UiGroup> mainPanelTutorial;

private:
    bool _armySendTutor = false;  // completed in an earlier level

public:
    void ShowArmySendTutorial();
    void OffArmySendTutorial();

    void OnCreated() override;
    void OnDestroyed() override;
};
