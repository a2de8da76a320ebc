#include "Game/UIManager.h"

#include "Engine/Core/Register.h"
#include "Engine/UI/UiButton.h"

void UIManager::Reflect(Engine::TypeBuilder<UIManager>& t) {
    t.Field("meleeBtn", &UIManager::meleeBtn)
        .Field("archerBtn", &UIManager::archerBtn)
        .Method("UpdatePrice", &UIManager::UpdatePrice)
        .Method("MeleeBtnStatus", &UIManager::MeleeBtnStatus)
        .Method("RangeBtnStatus", &UIManager::RangeBtnStatus)
        .Method("InactiveSpawnBtn", &UIManager::InactiveSpawnBtn)
        .Method("ActiveSpawnBtn", &UIManager::ActiveSpawnBtn);
}

// The price labels arrive with the HUD; until then there is nothing to show them on.
void UIManager::UpdatePrice() {}

void UIManager::MeleeBtnStatus(bool active) {
    if (Engine::UiButton* button = meleeBtn.Get()) button->SetInteractable(active);
}

void UIManager::RangeBtnStatus(bool active) {
    if (Engine::UiButton* button = archerBtn.Get()) button->SetInteractable(active);
}

void UIManager::InactiveSpawnBtn() {
    MeleeBtnStatus(false);
    RangeBtnStatus(false);
}

void UIManager::ActiveSpawnBtn() {
    MeleeBtnStatus(true);
    RangeBtnStatus(true);
}

ENGINE_REGISTER(UIManager, Engine::Component)
