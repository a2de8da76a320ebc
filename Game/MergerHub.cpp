/*
 * Registers the board service as a component with no reflected fields.
 */
#include "Game/MergerHub.h"

#include "Engine/Core/Register.h"

void MergerHub::Reflect(Engine::TypeBuilder<MergerHub>&) {}

ENGINE_REGISTER(MergerHub, Engine::Component)
