/*
 * Registers the component type without publishing its _currentBoat field to reflection.
 */
#include "Game/BotMergeHub.h"

#include "Engine/Core/Register.h"

void BotMergeHub::Reflect(Engine::TypeBuilder<BotMergeHub>&) {}

ENGINE_REGISTER(BotMergeHub, Engine::Component)
