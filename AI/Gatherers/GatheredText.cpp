/*
 * Keeps a label in step with a gatherer's load by listening to its change event from the first
 * frame until destruction.
 */
#include "AI/Gatherers/GatheredText.h"

#include <string>

#include "AI/Gatherers/Gatherer.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/WorldText.h"

void GatheredText::Reflect(Engine::TypeBuilder<GatheredText>& t) { t.Field("_text", &GatheredText::_text, "label that shows the amount carried"); }

void GatheredText::OnCreated() { _text = Get<Engine::WorldText>(); }

void GatheredText::OnFirstFrame() {
    _gatherer = FindInParents<Gatherer>();
    if (Gatherer* gatherer = _gatherer.Get()) gatherer->OnGatheredChanged.Add(this, &GatheredText::Show);
}

void GatheredText::OnDestroyed() {
    // Unsubscribing stops the event from calling into a destroyed label. The gatherer may be gone
    // first, hence the check.
    if (Gatherer* gatherer = _gatherer.Get()) gatherer->OnGatheredChanged.Remove(this, &GatheredText::Show);
}

void GatheredText::Show(int amount) {
    if (Engine::WorldText* text = _text.Get()) text->SetText(std::to_string(amount));
}

ENGINE_REGISTER(GatheredText, Engine::Component)
