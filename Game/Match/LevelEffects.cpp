/*
 * Turns on one of two authored objects when the state machine reports the level won or lost. Both
 * calls allow an empty reference, so a level may carry one effect, both or neither.
 */
#include "Game/Match/LevelEffects.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Utilities/GameplaySugar.h"

using Tarn::Utilities::GameplaySugar;

void LevelEffects::Reflect(Engine::TypeBuilder<LevelEffects>& t) {
    t.Field("_winEffect", &LevelEffects::_winEffect, "object switched on when the level is won (may be empty)").Field("_loseEffect", &LevelEffects::_loseEffect, "object switched on when the level is lost (may be empty)");
}

void LevelEffects::OnGameWin() { GameplaySugar::On(_winEffect.Get(), /*canBeNull=*/true); }

void LevelEffects::OnGameLose() { GameplaySugar::On(_loseEffect.Get(), /*canBeNull=*/true); }

ENGINE_REGISTER(LevelEffects, Tarn::Core::GameStateMachineUser)
