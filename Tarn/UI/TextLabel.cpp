/*
 * Hides which of two text classes is behind a label by keeping a handle for each and using
 * whichever is alive, the UI text first.
 */
#include "Tarn/UI/TextLabel.h"

#include "Engine/UI/UiText.h"
#include "Engine/UI/WorldText.h"

namespace Tarn::UI {

// A failed cast gives null, so a null or unrelated component leaves both handles empty.
TextLabel::TextLabel(Engine::Component* text)
    : _ui(dynamic_cast<Engine::UiText*>(text)), _world(dynamic_cast<Engine::WorldText*>(text)) {}

TextLabel::TextLabel(Engine::UiText* text) : _ui(text) {}

TextLabel::TextLabel(Engine::WorldText* text) : _world(text) {}

bool TextLabel::IsText(const Engine::Component* component) {
    return dynamic_cast<const Engine::UiText*>(component) || dynamic_cast<const Engine::WorldText*>(component);
}

TextLabel::operator bool() const { return _ui || _world; }

std::string TextLabel::text() const {
    if (Engine::UiText* ui = _ui.Get()) return ui->text();
    if (Engine::WorldText* world = _world.Get()) return world->text();
    return {};
}

// Const because only the text component changes, not the handles held here.
void TextLabel::SetText(std::string text) const {
    if (Engine::UiText* ui = _ui.Get()) {
        ui->SetText(std::move(text));
    } else if (Engine::WorldText* world = _world.Get()) {
        world->SetText(std::move(text));
    }
}

}  // namespace Tarn::UI
