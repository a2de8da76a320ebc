/*
 * Keeps the look and the state flags of one launch button. A click, or a call from BoatSpawner,
 * enters ClickedUi, which enlarges the button and reports it to the spawner found through the
 * linker; the spawner answers by calling ChangeMainContainer on the previous selection. The
 * spawned and locked flags are set here and never cleared, and either one shuts the button out of
 * later selection.
 */
#include "Game/Boats/BoatUiContainer.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/PointerEvent.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiText.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Match/Linker.h"

void BoatUiContainer::Reflect(Engine::TypeBuilder<BoatUiContainer>& t) {
    // SetLockedUi is overloaded, so its address is ambiguous on its own; the cast below picks the
    // version without arguments.
    t.Field("mainImage", &BoatUiContainer::mainImage, "the button's image on the same object (found on creation)")
        .Field("id", &BoatUiContainer::id, "number of the saved army this button launches")
        .Field("spawned", &BoatUiContainer::spawned, "this button's boat has been launched")
        .Field("locked", &BoatUiContainer::locked, "no saved army is left for this button")
        .Field("clicked", &BoatUiContainer::clicked, "this button is the current selection")
        .Field("boatInfo", &BoatUiContainer::boatInfo, "looks of the button: 0 plain, 1 available or selected")
        .Field("lockedColor", &BoatUiContainer::lockedColor, "face colour of the button while its boat is locked or empty")
        .Field("label", &BoatUiContainer::label, "caption text of the button")
        .Field("lockedLabelColor", &BoatUiContainer::lockedLabelColor, "caption colour while locked or empty")
        .Field("lockedEmptyText", &BoatUiContainer::lockedEmptyText, "caption of an open boat that has no army")
        .Field("lockIcon", &BoatUiContainer::lockIcon, "lock image shown while the boat opens at a later level")
        .Method("ClickedUi", &BoatUiContainer::ClickedUi)
        .Method("SetActiveUi", &BoatUiContainer::SetActiveUi)
        .Method("SetLockedUi", static_cast<void (BoatUiContainer::*)()>(&BoatUiContainer::SetLockedUi))
        .Method("SpawnedUi", &BoatUiContainer::SpawnedUi)
        .Method("ChangeMainContainer", &BoatUiContainer::ChangeMainContainer);
}

void BoatUiContainer::OnCreated() {
    mainImage = Get<Engine::UiImage>();
    _linker = Engine::Scene::FindFirst<HaldenScripts::Linker>();
    ShowSprite(0);
}

void BoatUiContainer::OnPointerClick(const Engine::PointerEvent&) { ClickedUi(); }

// A missing image is passed over silently, while an index beyond boatInfo is logged and leaves the
// current sprite in place.
void BoatUiContainer::ShowSprite(size_t index) {
    Engine::UiImage* image = mainImage.Get();
    if (!image) return;
    if (index >= boatInfo.size()) {
        Engine::Log::Error("BoatUiContainer: \"" + sceneObject().name() + "\" has no sprite " + std::to_string(index) +
                           " in boatInfo");
        return;
    }
    image->SetSprite(boatInfo[index]);
}

void BoatUiContainer::ClickedUi() {
    // Testing clicked keeps the enlargement from adding up: a scale of 1 becomes 1.2, and a second
    // click would make it 1.4.
    if (spawned || locked || clicked) return;
    Engine::Vec3 scale = transform().localScale();
    transform().SetLocalScale({scale.x + 0.2f, scale.y + 0.2f, scale.z});
    clicked = true;
    if (HaldenScripts::Linker* linker = _linker.Get())
        if (BoatSpawner* spawner = linker->boatSpawner.Get()) spawner->ChangeCurrentContainer(this);
    ShowSprite(1);
}

// Changes the look only. Scale and flags stay as they are, so a button selected earlier remains
// selected and enlarged.
void BoatUiContainer::SetActiveUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor({1, 1, 1, 1});
    ShowSprite(1);
}

// The flag matters more than the colour: ClickedUi refuses a locked button, and the spawner skips
// it when looking for the next selection.
void BoatUiContainer::SetLockedUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor(lockedColor);
    locked = true;
}

// The plain version runs first, so the button is locked even if it has neither caption nor icon.
void BoatUiContainer::SetLockedUi(int32_t opensAtLevel) {
    SetLockedUi();
    if (Engine::UiText* caption = label.Get()) {
        // A level of 10 gives "Level 10" with the icon on; 0 gives lockedEmptyText with the icon
        // off.
        caption->SetText(opensAtLevel > 0 ? "Level " + std::to_string(opensAtLevel) : lockedEmptyText);
        caption->SetColor(lockedLabelColor);
    }
    if (Engine::SceneObject* icon = lockIcon.Get()) icon->SetActive(opensAtLevel > 0);
}

// Undoes the enlargement of the selection by setting the scale to exactly 1, so a button's resting
// scale is taken to be 1. clicked stays set, which does no more than spawned already does: both
// make ClickedUi return.
void BoatUiContainer::SpawnedUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor({0.5f, 0.5f, 0.5f, 1});
    ShowSprite(0);
    transform().SetLocalScale({1, 1, 1});
    spawned = true;
}

// Clearing clicked is what lets the button be chosen again later; without it ClickedUi would
// return at once.
void BoatUiContainer::ChangeMainContainer() {
    ShowSprite(0);
    transform().SetLocalScale({1, 1, 1});
    clicked = false;
}

ENGINE_REGISTER(BoatUiContainer, Engine::Component)
