/*
 * Registers the hint component, which has no reflected fields of its own.
 */
#include "Game/Tutorial.h"

#include "Engine/Core/Register.h"

void Tutorial::Reflect(Engine::TypeBuilder<Tutorial>&) {}

ENGINE_REGISTER(Tutorial, Engine::Component)
