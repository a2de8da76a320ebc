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
    t.Field("mainImage", &BoatUiContainer::mainImage)
        .Field("id", &BoatUiContainer::id)
        .Field("spawned", &BoatUiContainer::spawned)
        .Field("locked", &BoatUiContainer::locked)
        .Field("clicked", &BoatUiContainer::clicked)
        .Field("boatInfo", &BoatUiContainer::boatInfo)
        .Field("lockedColor", &BoatUiContainer::lockedColor)
        .Field("label", &BoatUiContainer::label)
        .Field("lockedLabelColor", &BoatUiContainer::lockedLabelColor)
        .Field("lockedEmptyText", &BoatUiContainer::lockedEmptyText)
        .Field("lockIcon", &BoatUiContainer::lockIcon)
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
    if (spawned || locked || clicked) return;
    Engine::Vec3 scale = transform().localScale();
    transform().SetLocalScale({scale.x + 0.2f, scale.y + 0.2f, scale.z});
    clicked = true;
    if (HaldenScripts::Linker* linker = _linker.Get())
        if (BoatSpawner* spawner = linker->boatSpawner.Get()) spawner->ChangeCurrentContainer(this);
    ShowSprite(1);
}

void BoatUiContainer::SetActiveUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor({1, 1, 1, 1});
    ShowSprite(1);
}

void BoatUiContainer::SetLockedUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor(lockedColor);
    locked = true;
}

void BoatUiContainer::SetLockedUi(int32_t opensAtLevel) {
    SetLockedUi();
    if (Engine::UiText* caption = label.Get()) {
        caption->SetText(opensAtLevel > 0 ? "Level " + std::to_string(opensAtLevel) : lockedEmptyText);
        caption->SetColor(lockedLabelColor);
    }
    if (Engine::SceneObject* icon = lockIcon.Get()) icon->SetActive(opensAtLevel > 0);
}

void BoatUiContainer::SpawnedUi() {
    if (Engine::UiImage* image = mainImage.Get()) image->SetColor({0.5f, 0.5f, 0.5f, 1});
    ShowSprite(0);
    transform().SetLocalScale({1, 1, 1});
    spawned = true;
}

void BoatUiContainer::ChangeMainContainer() {
    ShowSprite(0);
    transform().SetLocalScale({1, 1, 1});
    clicked = false;
}

ENGINE_REGISTER(BoatUiContainer, Engine::Component)
