/*
 * The pointer events write a static flag shared with the launch code, and _blocking records that
 * this area was the one to set it.
 */
#include "Game/Hud/BlockerSpawner.h"

#include "Engine/Core/Register.h"
#include "Game/Match/GameController.h"

using HaldenScripts::GameController;

void BlockerSpawner::Reflect(Engine::TypeBuilder<BlockerSpawner>&) {}

void BlockerSpawner::OnPointerEnter(const Engine::PointerEvent&) {
    GameController::BlockSpawn = true;
    _blocking = true;
}

void BlockerSpawner::OnPointerExit(const Engine::PointerEvent&) {
    GameController::BlockSpawn = false;
    _blocking = false;
}

// Destruction disables first, so this covers both.
void BlockerSpawner::OnDisabled() {
    // An area that is not blocking leaves the flag alone, since another area may have set it.
    if (!_blocking) return;
    _blocking = false;
    GameController::BlockSpawn = false;
}

ENGINE_REGISTER(BlockerSpawner, Engine::Component)
