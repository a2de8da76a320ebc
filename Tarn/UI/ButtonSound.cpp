/*
 * Keeps one click handler on the object's button while the component is enabled, and plays the cue
 * from it.
 */
#include "Tarn/UI/ButtonSound.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiButton.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/Utilities/TarnSound.h"

namespace Tarn {

void ButtonSound::Reflect(Engine::TypeBuilder<ButtonSound>& t) { t.Field("cue", &ButtonSound::cue, "event sound played on each click, by name (Click, Purchase, Win, ...) on the scene's sound board"); }

void ButtonSound::OnEnabled() {
    // Both button types are looked up: an object with both gets a handler on each, one with
    // neither stays silent.
    if (auto* button = Get<Engine::UiButton>()) button->onClick.runtime.Add(this, &ButtonSound::Clicked);
    if (auto* button = Get<Tarn::UI::TarnButton>()) button->Clicked.runtime.Add(this, &ButtonSound::Clicked);
}

void ButtonSound::OnDisabled() {
    // Mirrors OnEnabled; a handler left behind would play the cue twice per click after enabling
    // again.
    if (auto* button = Get<Engine::UiButton>()) button->onClick.runtime.Remove(this, &ButtonSound::Clicked);
    if (auto* button = Get<Tarn::UI::TarnButton>()) button->Clicked.runtime.Remove(this, &ButtonSound::Clicked);
}

void ButtonSound::Clicked() { TarnSound::Play(cue); }

}  // namespace Tarn

ENGINE_REGISTER(Tarn::ButtonSound, Engine::Component)
