#include "Game/Building.h"

#include "Engine/Core/Register.h"

void Building::Reflect(Engine::TypeBuilder<Building>&) {}

ENGINE_REGISTER(Building, Engine::Component)
