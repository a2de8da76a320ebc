/*
 * Checks that a fight start switches on the inactive targets of a living activator, and that a
 * destroyed activator does nothing when a later fight starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/SaveStore.h"
#include "Game/Boats/BoatContainer.h"
#include "Game/Match/FightStartActivator.h"
#include "Game/Support/GameFixture.h"

using HaldenScripts::GameController;

namespace {

class FightStartActivatorTest : public GameTests::GameTest {};

TEST_F(FightStartActivatorTest, TargetsComeOnAtFightStartAndAGoneActivatorNoLongerListens) {
    auto& drag = Make("Drag", nullptr, false);
    auto& other = Make("Other", nullptr, false);
    auto* activator = Make("Activator").Add<FightStartActivator>();
    activator->targets = {Engine::Ptr<Engine::SceneObject>(&drag), {}};  // an empty entry is skipped
    // A frame without a fight must leave the target off.
    app->Tick(1.0 / 60);
    EXPECT_FALSE(drag.IsActiveSelf());

    // A fight starts only with an army to launch.
    Engine::SaveStore::Save(BoatContainer::LevelsKey(0), std::vector<int32_t>{0});
    GameController::FightStart();
    EXPECT_TRUE(drag.IsActiveSelf());

    // The second activator needs a target of its own: drag is already on, so it could not show
    // whether the destroyed activator had reacted.
    auto* second = Make("Second").Add<FightStartActivator>();
    second->targets = {Engine::Ptr<Engine::SceneObject>(&other)};
    Engine::Destroy(&second->sceneObject());
    app->Tick(1.0 / 60);
    GameController::FightStart();
    EXPECT_FALSE(other.IsActiveSelf());
}

}  // namespace
