#include "Game/BoatSpawner.h"

#include "Engine/Core/Register.h"

void BoatSpawner::Reflect(Engine::TypeBuilder<BoatSpawner>&) {}

ENGINE_REGISTER(BoatSpawner, Engine::Component)
