/*
 * Registers a component whose two reflected methods, callable by name, do nothing.
 */
#include "Game/Match/SaveManager.h"

#include "Engine/Core/Register.h"

void SaveManager::Reflect(Engine::TypeBuilder<SaveManager>& t) {
    t.Method("UpdatePosition", &SaveManager::UpdatePosition).Method("SaveNewBot", &SaveManager::SaveNewBot);
}

ENGINE_REGISTER(SaveManager, Engine::Component)
