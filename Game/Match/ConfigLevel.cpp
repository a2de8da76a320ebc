/*
 * Makes the level's match settings available as named fields; GameController reads noBuilding to
 * decide whether the last enemy unit's death wins.
 */
#include "Game/Match/ConfigLevel.h"

#include "Engine/Core/Register.h"

void ConfigLevel::Reflect(Engine::TypeBuilder<ConfigLevel>& t) {
    t.Field("noBuilding", &ConfigLevel::noBuilding, "the level has no enemy buildings: the last enemy unit's death wins").Field("zoomValue", &ConfigLevel::zoomValue, "camera distance the island camera eases to once every boat is out");
}

ENGINE_REGISTER(ConfigLevel, Engine::Component)
