/*
 * The sound and vibration states live in Tarn::FeedbackSwitches; this panel keeps no copy. Each
 * toggle writes the inverted state there and then redraws both rows from what the switches report.
 * Opening the panel redraws them too.
 */
#include "Game/Hud/SettingsPanel.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiText.h"
#include "Tarn/Utilities/FeedbackSwitches.h"

namespace {
// Both are white and differ in alpha alone, so the off state fades the icon to 30%.
const Engine::Color kOnIcon{1, 1, 1, 1};
const Engine::Color kOffIcon{1, 1, 1, 0.3f};

// Label and icon are each optional; a row with one of them missing still updates the other.
void Show(Engine::UiText* label, Engine::UiGraphic* icon, const char* what, bool on) {
    if (label) label->SetText(std::string(what) + (on ? ": On" : ": Off"));
    if (icon) icon->SetColor(on ? kOnIcon : kOffIcon);
}
}  // namespace

void SettingsPanel::Reflect(Engine::TypeBuilder<SettingsPanel>& t) {
    t.Field("panel", &SettingsPanel::panel, "object the gear button opens and closes; closed on creation")
        .Field("soundLabel", &SettingsPanel::soundLabel, "text that shows \"Sound: On\" or \"Sound: Off\"")
        .Field("vibrationLabel", &SettingsPanel::vibrationLabel, "text that shows \"Vibration: On\" or \"Vibration: Off\"")
        .Field("soundIcon", &SettingsPanel::soundIcon, "graphic dimmed while the sound is off")
        .Field("vibrationIcon", &SettingsPanel::vibrationIcon, "graphic dimmed while vibration is off")
        .Method("Toggle", &SettingsPanel::Toggle)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("ToggleSound", &SettingsPanel::ToggleSound)
        .Method("ToggleVibration", &SettingsPanel::ToggleVibration);
}

void SettingsPanel::OnCreated() {
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(false);
    Refresh();
}

// A missing panel counts as closed, so Toggle then goes to Open, which merely refreshes the
// labels.
bool SettingsPanel::IsOpen() const {
    const Engine::SceneObject* p = panel.Get();
    return p && p->IsActiveSelf();
}

void SettingsPanel::Toggle() { IsOpen() ? Close() : Open(); }

void SettingsPanel::Open() {
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(true);
    // The switches may have been changed elsewhere while the panel was closed.
    Refresh();
}

void SettingsPanel::Close() {
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(false);
}

void SettingsPanel::ToggleSound() {
    // The new state is not passed on but read back in Refresh, so the label shows what the switch
    // really holds.
    Tarn::FeedbackSwitches::SetSoundOn(!Tarn::FeedbackSwitches::SoundOn());
    Refresh();
}

void SettingsPanel::ToggleVibration() {
    Tarn::FeedbackSwitches::SetVibrationOn(!Tarn::FeedbackSwitches::VibrationOn());
    Refresh();
}

void SettingsPanel::Refresh() {
    Show(soundLabel.Get(), soundIcon.Get(), "Sound", Tarn::FeedbackSwitches::SoundOn());
    Show(vibrationLabel.Get(), vibrationIcon.Get(), "Vibration", Tarn::FeedbackSwitches::VibrationOn());
}

ENGINE_REGISTER(SettingsPanel, Engine::Component)
