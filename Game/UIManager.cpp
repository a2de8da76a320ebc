#include "Game/UIManager.h"

#include "Engine/Core/Register.h"

void UIManager::Reflect(Engine::TypeBuilder<UIManager>& t) { t.Method("UpdatePrice", &UIManager::UpdatePrice); }

// The price labels arrive with the HUD; until then there is nothing to show them on.
void UIManager::UpdatePrice() {}

// The fight counters arrive with the HUD as well.
void UIManager::UpdateCountDelay() {}

ENGINE_REGISTER(UIManager, Engine::Component)
