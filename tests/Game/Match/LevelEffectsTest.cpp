/*
 * Pushes a win or lose state on a level's state machine and checks which effect object
 * LevelEffects turns on, including when that object is missing. Every pass builds its own level
 * under one root and destroys the root at the end, so the second pass meets neither the machine
 * nor the effects of the first.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Game/Match/LevelEffects.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/GameStateMachine.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;

namespace {

class LevelEffectsTest : public GameTests::GameTest {};

TEST_F(LevelEffectsTest, TheEndOfTheLevelSwitchesOnItsOwnEffect) {
    for (bool winning : {true, false}) {
        SCOPED_TRACE(winning ? "win" : "lose");
        SceneObject& level = Make("Level");
        auto* machine = Make("Machine", &level.transform()).Add<GameStateMachine>();
        SceneObject& winFx = Make("WinFx", &level.transform(), false);
        SceneObject& loseFx = Make("LoseFx", &level.transform(), false);
        // The object stays inactive until its effect fields are set, so the component is not
        // switched on with them half filled.
        auto* effects = Make("Effects", &level.transform(), false).Add<LevelEffects>();
        effects->_winEffect = &winFx;
        effects->_loseEffect = &loseFx;
        effects->sceneObject().SetActive(true);

        if (winning)
            machine->Push<Tarn::Core::WinState>();
        else
            machine->Push<Tarn::Core::LoseState>();
        // No frame runs after the push, so the switch has to happen within it.
        EXPECT_EQ(winFx.IsActiveSelf(), winning);
        EXPECT_EQ(loseFx.IsActiveSelf(), !winning);
        DestroyNow(&level);
    }
}

TEST_F(LevelEffectsTest, EmptyOrDestroyedEffectsAreSkipped) {
    core->stateMachineOptimizedMode = true;  // callbacks run bare: a failure would reach us
    for (bool winning : {true, false}) {
        SceneObject& level = Make("Level");
        auto* machine = Make("Machine", &level.transform()).Add<GameStateMachine>();
        SceneObject& gone = Make("Gone", &level.transform(), false);
        auto* effects = Make("Effects", &level.transform(), false).Add<LevelEffects>();
        effects->_loseEffect = &gone;  // the win effect stays empty
        effects->sceneObject().SetActive(true);
        // Destroyed after the component was switched on, so the lose pass meets a reference that
        // was good and has gone stale, while the win pass meets one that was never set.
        DestroyNow(&gone);

        if (winning)
            machine->Push<Tarn::Core::WinState>();
        else
            machine->Push<Tarn::Core::LoseState>();
        Frames(1);
        DestroyNow(&level);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

}  // namespace
