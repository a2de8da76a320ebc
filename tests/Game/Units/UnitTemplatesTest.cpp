/*
 * Checks the authored unit templates against what the game code expects of them, using the real
 * content folder in place of the fixture's hand-built units. One test walks the loaded catalogue
 * and passes each template to CheckUnit, which places it on both sides, compares it with its row,
 * kills it and removes it. The other plays an authored jump and an authored shot, where the clip's
 * event and the projectile's settings have to fit the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Game/Board/BotMergeHub.h"
#include "Game/Support/UnitFixture.h"

using namespace Engine;
using HaldenScripts::GameController;
using Kind = BotRoot::AttackType;

namespace {

// The authored unit templates of the game's content, played on the game's own catalogue.
class UnitTemplatesTest : public GameTests::UnitTest {
protected:
    UnitTemplatesTest() { Assets::SetContentFolder(TARN_SOURCE_DIR "/content"); }
    ~UnitTemplatesTest() override {
        // The app goes first, so its objects are gone before the content folder changes under
        // them.
        app.reset();
        Assets::SetContentFolder("");
    }
    // Returns void because it uses ASSERT. A failed ASSERT leaves just this call, and the caller's
    // loop goes on with the next template.
    void CheckUnit(const Engine::SceneObject& tpl, Kind kind, int level, const BotData& rows);
};

// Instantiates `tpl` on each side and checks what BotRoot finds and takes on its first frame.
void UnitTemplatesTest::CheckUnit(const SceneObject& tpl, Kind kind, int level, const BotData& rows) {
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        Transform& group = Group(enemy);
        SceneObject& unit = Instantiate(tpl, &group);
        // The root may sit on a child of the template's top object, so it is searched for
        // downwards.
        BotRoot* root = unit.FindInChildren<BotRoot>();
        ASSERT_NE(root, nullptr);
        // Checked before any frame: the references must be found while the template is being
        // instantiated.
        EXPECT_TRUE(root->agent && root->animator && root->health && root->botFight && root->botMovement);
        ASSERT_TRUE(root->colliderChar);
        EXPECT_EQ(root->colliderChar->shape(), ColliderShape::Capsule);
        EXPECT_EQ(root->botConfig.Get(), group.sceneObject().Get<BotConfig>());
        EXPECT_NE(unit.Get<BotMergeHub>(), nullptr);  // presses on the body reach it up the parents
        EXPECT_EQ(root->enemy, enemy);
        EXPECT_EQ(root->attackType, kind);
        EXPECT_EQ(root->level, level);
        EXPECT_TRUE(root->blueHit && root->redHit);
        EXPECT_TRUE(root->sceneObject().HasTag("Bot"));
        EXPECT_FALSE(root->agent->enabled());  // the game switches it on
        for (const char* p : {"WalkFloat", "Attack", "Jump", "Dead"}) EXPECT_TRUE(root->animator->HasParam(p)) << p;
        if (kind == Kind::range) {
            ASSERT_TRUE(root->botFight->projectile);
            ASSERT_TRUE(root->botFight->spawnPosProjectile);
            EXPECT_TRUE(root->botFight->spawnPosProjectile->IsChildOf(root->transform()));
        }
        // The numbers are taken from the row on this frame.
        Frames(1);
        const auto& row = kind == Kind::range ? rows.unitsRange : rows.unitsMelee;
        EXPECT_EQ(root->health->MaxPoints(), row[size_t(level)].health);
        EXPECT_EQ(root->damage, row[size_t(level)].damage);
        // The level badge shows while the unit stands and goes when it falls.
        ASSERT_TRUE(root->levelBadge);
        EXPECT_TRUE(root->levelBadge->transform().IsChildOf(root->transform()));
        EXPECT_TRUE(root->levelBadge->IsActiveInTree());
        // One point more than full health kills in a single blow, whatever the row holds.
        root->GiveDamage(row[size_t(level)].health + 1);
        Frames(1);
        EXPECT_TRUE(root->dead);
        EXPECT_FALSE(root->levelBadge->IsActiveInTree());
        // Removed at once, so that no corpse is left in the scene for the next side or level.
        DestroyNow(&unit);
    }
}

TEST_F(UnitTemplatesTest, EveryUnitOfTheGamesCatalogueCarriesThePartsItsRootExpects) {
    BotData* rows = Assets::Load<BotData>("BotData");
    ASSERT_NE(rows, nullptr);
    // Replaces the fixture's small catalogue before any unit exists; otherwise the units would
    // take numbers that do not match the rows compared here.
    Level().botData = rows;
    for (Kind kind : {Kind::melee, Kind::range}) {
        const auto& row = kind == Kind::range ? rows->unitsRange : rows->unitsMelee;
        ASSERT_FALSE(row.empty());
        for (size_t level = 0; level < row.size(); ++level) {
            SCOPED_TRACE((kind == Kind::range ? "range " : "melee ") + std::to_string(level));
            ASSERT_TRUE(row[level].bot);
            CheckUnit(*row[level].bot, kind, int(level), *rows);
        }
    }
    // Comparing with an empty list instead of a count makes a failure print the messages.
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(UnitTemplatesTest, TheAuthoredJumpEndsTheDisembarkAndTheAuthoredShotFlies) {
    Level();
    // The merge stage is over but no fight is started; the test drives the jump and the shot by
    // hand.
    GameController::MergeStage = false;
    SceneObject& archer = Instantiate(*ContentLoader::LoadTemplate("Units/Range_0"), &Group(false));
    // A static enemy, so the target stays where it is put.
    SceneObject& melee = Instantiate(*ContentLoader::LoadTemplate("Units/Melee_0"), &Group(true, true));
    melee.transform().SetPosition({6, 0, 0});
    BotRoot& bot = *archer.FindInChildren<BotRoot>();
    Frames(1);
    bot.exitBoat = true;
    bot.animator->Trigger("Jump");
    // One second for the authored jump to reach its JumpEnd event, which clears exitBoat and
    // switches the agent on.
    Frames(60);
    EXPECT_FALSE(bot.exitBoat);
    EXPECT_TRUE(bot.agent->enabled());

    bot.botFight->_closestEnemy = melee.FindInChildren<BotRoot>();
    // Called directly rather than by the attack clip, so the shot exists at once, with no frame in
    // between.
    bot.botFight->RangeAttack();
    ProjectileHub* shot = Scene::FindFirst<ProjectileHub>();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->move_flag);
    // The offset and the constraints are the same as those of the fixture's own arrow, so both
    // kinds of test shoot alike.
    EXPECT_EQ(shot->offset, (Vec3{0, 1, 0}));
    EXPECT_EQ(shot->_physicsBody->constraints(), BodyLock::All);
}

}  // namespace
