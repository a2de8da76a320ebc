#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class SceneObject;
class UiGraphic;
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

// The HUD's settings: a gear button opens and closes `panel`, whose two switches turn the game's
// sound and vibration on and off (Tarn::FeedbackSwitches, kept in the preference store). Each
// switch shows its state in its label ("Sound: On") and dims its icon when off.
class SettingsPanel : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SettingsPanel>& t);

    Engine::Ptr<Engine::SceneObject> panel;
    Engine::Ptr<Engine::UiText> soundLabel;
    Engine::Ptr<Engine::UiText> vibrationLabel;
    Engine::Ptr<Engine::UiGraphic> soundIcon;
    Engine::Ptr<Engine::UiGraphic> vibrationIcon;

    void Toggle();
    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleSound();
    void ToggleVibration();
    // Shows the switches' current state.
    void Refresh();

    void OnCreated() override;
};
