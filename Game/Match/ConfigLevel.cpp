#include "Game/Match/ConfigLevel.h"

#include "Engine/Core/Register.h"

void ConfigLevel::Reflect(Engine::TypeBuilder<ConfigLevel>& t) {
    t.Field("noBuilding", &ConfigLevel::noBuilding).Field("zoomValue", &ConfigLevel::zoomValue);
}

ENGINE_REGISTER(ConfigLevel, Engine::Component)
