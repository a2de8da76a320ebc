/*
 * Damages units through their Health and checks what the match controller hears of it. A grey
 * death travels from Health to the unit's root, out through the static DieBotEvent and into the
 * enemy count that decides the win; an immediate death is not reported. The units here carry just
 * a root, a view and a health, and get their side set directly instead of from a group.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Game/Units/BotRoot.h"
#include "Game/Match/ConfigLevel.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Gameplay/Health.h"

using namespace Engine;
using HaldenScripts::GameController;
using Tarn::Gameplay::Health;

namespace {

// Units of the game with their Health: deaths reach the match controller only by the grey
// fade-out, as the unit templates are authored.
class UnitHealthTest : public GameTests::GameTest {
protected:
    UnitHealthTest() {
        auto& settings = Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
        // Lifetime and fade add up to 3 s, or 180 frames at 60 a second, so the 200 frames in the
        // death test outlast both.
        settings.grayCorpseLifetime = 2;
        settings.grayDeathDuration = 1;
    }

    // Plain pointers that own nothing: once the corpse is removed they dangle, which is why the
    // death test also holds a Ptr, which turns null.
    struct Unit {
        BotRoot* root;
        Health* health;
        MeshView* view;
    };
    // Side and materials are set while the object is inactive, because the root swaps in the enemy
    // material on waking.
    Unit MakeUnit(bool enemy, bool gray = true) {
        SceneObject& o = Make(enemy ? "Enemy" : "Green", nullptr, false);
        auto* root = o.Add<BotRoot>();
        root->enemy = enemy;
        root->redMat = &red;
        auto* view = o.Add<MeshView>();
        view->SetMaterial(&blue);
        auto* health = o.Add<Health>();
        health->_maxPoints = 10;
        health->_isGrayOnDie = gray;
        health->_renderer.emplace_back(view);
        o.SetActive(true);
        return {root, health, view};
    }

    Material red, blue;
};

TEST_F(UnitHealthTest, AGreyDeathIsReportedOnceAtTheMomentOfDeathWithTheUnitsSide) {
    std::vector<std::pair<bool, bool>> reports;
    std::vector<size_t> reportsWhenDied;
    int key = 0;
    // The address of key identifies the subscriber, here and on Died below.
    GameController::DieBotEvent.Add(&key, [&](bool enemy, bool building) { reports.emplace_back(enemy, building); });

    for (bool enemy : {true, false}) {
        reports.clear();
        reportsWhenDied.clear();
        Unit u = MakeUnit(enemy);
        Ptr<BotRoot> alive(u.root);
        u.health->Died.Add(&key, [&] { reportsWhenDied.push_back(reports.size()); });
        // Of 10 points 4 leave 6, the next 6 kill exactly, and the third hit falls on a corpse and
        // must not report again.
        u.health->ApplyDamage(4);
        EXPECT_TRUE(reports.empty());
        u.health->ApplyDamage(6);
        EXPECT_EQ(reportsWhenDied, std::vector<size_t>{0});  // the Died handlers ran first
        EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{enemy, false}}));
        u.health->ApplyDamage(6);
        Frames(200);  // corpse time, shrink and removal report nothing more
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_EQ(alive, nullptr);
    }

    // An immediate death is not a match death.
    reports.clear();
    Unit quick = MakeUnit(true, /*gray=*/false);
    quick.health->ApplyDamage(10);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UnitHealthTest, KillingEveryEnemyUnitWinsTheMatch) {
    SceneObject& level = Make("Level", nullptr, false);
    auto* config = Make("Config", &level.transform()).Add<ConfigLevel>();
    config->noBuilding = true;
    auto* gc = Make("GameController", &level.transform()).Add<GameController>();
    level.SetActive(true);

    std::vector<Unit> enemies{MakeUnit(true), MakeUnit(true)};
    for (auto& e : enemies) gc->enemyList.emplace_back(e.root);
    // The count is taken from the list, so the list must be filled first.
    gc->GetEnemyCount();
    // 15 against 10 points: the excess must not count twice, so the count goes from 2 to 1.
    enemies[0].health->ApplyDamage(15);
    EXPECT_EQ(gc->countEnemy, 1);
    EXPECT_FALSE(gc->win);
    enemies[1].health->ApplyDamage(15);
    EXPECT_EQ(gc->countEnemy, 0);
    EXPECT_TRUE(gc->win);
}

TEST_F(UnitHealthTest, EnemyUnitsWearTheEnemyMaterialFromCreation) {
    // No frame is run, so the material has to be in place as soon as the unit is active.
    EXPECT_EQ(MakeUnit(true).view->sharedMaterial(), &red);
    EXPECT_EQ(MakeUnit(false).view->sharedMaterial(), &blue);
}

}  // namespace
