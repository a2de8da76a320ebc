/*
 * Switches on the level's win or lose effect when the matching handler runs; an effect that is not
 * assigned is skipped, and nothing here switches one off.
 */
#include "Game/LevelEffects.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"

void LevelEffects::Reflect(Engine::TypeBuilder<LevelEffects>& t) {
    t.Field("_winEffect", &LevelEffects::_winEffect).Field("_loseEffect", &LevelEffects::_loseEffect);
}

void LevelEffects::OnGameWin() {
    if (Engine::SceneObject* effect = _winEffect.Get()) effect->SetActive(true);
}

void LevelEffects::OnGameLose() {
    if (Engine::SceneObject* effect = _loseEffect.Get()) effect->SetActive(true);
}

ENGINE_REGISTER(LevelEffects, Tarn::Core::GameStateMachineUser)
