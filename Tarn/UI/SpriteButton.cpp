/*
 * Gives a button a raised and a sunken look by moving its face and label and hiding its base.
 * Enabling reads both places from the layout, then subscribes to the press and release events that
 * TarnButton raises; disabling drops the two subscriptions. The handlers use the positions
 * captured by the latest enable.
 */
#include "Tarn/UI/SpriteButton.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"

namespace Tarn::UI {

namespace {
// The fields hold a Vec3 but anchored positions have two axes, so z is filled with 0 here and
// dropped by ToAnchored.
Engine::Vec3 Flat(Engine::Vec2 p) { return {p.x, p.y, 0}; }
Engine::Vec2 ToAnchored(Engine::Vec3 p) { return {p.x, p.y}; }
}  // namespace

void SpriteButton::Reflect(Engine::TypeBuilder<SpriteButton>& t) {
    t.Field("foreground", &SpriteButton::foreground, "face of the button, moved onto the base while pressed")
        .Field("background", &SpriteButton::background, "base of the button, hidden while pressed")
        .Field("text", &SpriteButton::text, "label that moves with the face (empty: none)")
        .Field("releasePosition", &SpriteButton::releasePosition, "face position when released; taken from the face on enable, an authored value is replaced")
        .Field("pressPosition", &SpriteButton::pressPosition, "face position when pressed; taken from the base on enable, an authored value is replaced")
        .Field("textRect", &SpriteButton::textRect, "rectangle of the label; taken from the text on enable")
        .Method("SetPressed", &SpriteButton::SetPressed)
        .Method("SetReleased", &SpriteButton::SetReleased);
}

void SpriteButton::OnEnabled() {
    TarnButton::OnEnabled();
    // The references are read one by one: a missing face, base or label leaves its own field at
    // the authored value and does not stop the others.
    if (Engine::UiRect* face = foreground.Get()) releasePosition = Flat(face->anchoredPosition());
    if (Engine::UiRect* base = background.Get()) pressPosition = Flat(base->anchoredPosition());
    if (Engine::UiText* label = text.Get()) textRect = label->rect();
    PointerDown.Add(this, &SpriteButton::SetPressed);
    PointerUp.Add(this, &SpriteButton::SetReleased);
}

void SpriteButton::OnDisabled() {
    PointerDown.Remove(this, &SpriteButton::SetPressed);
    PointerUp.Remove(this, &SpriteButton::SetReleased);
    TarnButton::OnDisabled();
}

// Face and label get the same anchored position: with the base at (0, 0) and the face at (0, 8),
// both land on (0, 0).
void SpriteButton::SetPressed() {
    if (Engine::UiRect* face = foreground.Get()) face->SetAnchoredPosition(ToAnchored(pressPosition));
    if (Engine::UiRect* base = background.Get()) base->sceneObject().SetActive(false);
    if (text.Get())
        if (Engine::UiRect* rect = textRect.Get()) rect->SetAnchoredPosition(ToAnchored(pressPosition));
}

void SpriteButton::SetReleased() {
    if (Engine::UiRect* face = foreground.Get()) face->SetAnchoredPosition(ToAnchored(releasePosition));
    if (Engine::UiRect* base = background.Get()) base->sceneObject().SetActive(true);
    // The label moves only while text itself resolves; a textRect authored without a text stays
    // where it is.
    if (text.Get())
        if (Engine::UiRect* rect = textRect.Get()) rect->SetAnchoredPosition(ToAnchored(releasePosition));
}

}  // namespace Tarn::UI

ENGINE_REGISTER(Tarn::UI::SpriteButton, Tarn::UI::TarnButton)
