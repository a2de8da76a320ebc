// The level badges over the units of the shipped content: each faces the camera that draws it, in
// the merge and the fight stages, and no two badges on the merge board cover each other on
// screen, whatever levels stand next to each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "App/Tools/AutoPlayer.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/WorldText.h"
#include "Game/Board/Point.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"
#include "Game/Units/BotRoot.h"

using namespace Engine;

namespace {

constexpr float kMaxFacingDegrees = 3;
constexpr int kBeforeDrawing = -400;   // after the cameras (-1000) and LookAtCamera (-500)

class UnitBadgeTest : public GameTests::GameTest {
protected:
    UnitBadgeTest() {
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
    }
    ~UnitBadgeTest() override {
        app.reset();
        Assets::SetContentFolder("");
    }

    // The number of every standing unit's badge (a fallen one hides its badge).
    static std::vector<WorldText*> Badges() {
        std::vector<WorldText*> out;
        for (BotRoot* root : Scene::FindAll<BotRoot>()) {
            Transform* number = root->transform().Find("LevelMark/Number");
            EXPECT_NE(number, nullptr) << root->sceneObject().name();
            WorldText* text = number ? number->sceneObject().Get<WorldText>() : nullptr;
            // A fallen unit's badge is hidden: only those drawn count.
            if (text && text->sceneObject().IsActiveInTree()) out.push_back(text);
        }
        return out;
    }

    // The widest angle between a badge's forward and the line of sight from the camera to it: the
    // text reads the right way round only when they agree (facing the camera it is mirrored).
    static float WorstFacing(const Camera& camera, const std::vector<WorldText*>& badges) {
        float worst = 0;
        for (WorldText* b : badges) {
            const Vec3 sight = (b->transform().position() - camera.transform().position()).Normalized();
            worst = std::max(worst, Vec3::Angle(b->transform().forward(), sight));
        }
        return worst;
    }

    // Puts a unit of the shipped catalogue on a cell as the board does (facing the merge camera).
    static void Place(const std::string& templateName, Point& cell) {
        const SceneObject* original = Templates::Get("Units/" + templateName);
        ASSERT_NE(original, nullptr) << templateName;
        SceneObject& unit = Instantiate(*original, cell.transform().position(), Quat::Identity());
        unit.transform().SetParent(&cell.transform().root(), true);
        unit.transform().SetEulerAngles({0, 180, 0});
    }
};

struct Circle {
    Vec3 centre;  // screen pixels
    float radius;
};

// The badge's radius is its rim's (a unit cylinder scaled flat), in world units as drawn.
float BadgeRadius(const WorldText& badge) {
    const Transform* mark = badge.sceneObject().transform().parent();
    const Transform* rim = mark->Find("Rim");
    EXPECT_NE(rim, nullptr) << "a level badge without its rim";
    return rim ? 0.5f * rim->lossyScale().x : 0.0f;
}

Circle OnScreen(const Camera& camera, const WorldText& badge) {
    const Vec3 at = badge.sceneObject().transform().parent()->position();
    const Vec3 c = camera.WorldToScreen(at);
    const float radius = BadgeRadius(badge);
    const float right = (camera.WorldToScreen(at + camera.transform().right() * radius) - c).XY().Length();
    const float up = (camera.WorldToScreen(at + camera.transform().up() * radius) - c).XY().Length();
    return {c, std::max(right, up)};
}

// Levels by row of each boat's cells (Cell0/1 the front row, Cell4/5 the back), melee in the
// left column, ranged in the right: the highest badges in front of the lowest and the other way
// round are the closest they come.
struct Layout {
    const char* name;
    int rows[3];
};
const Layout kLayouts[] = {
    {"all first level", {0, 0, 0}},
    {"all top level", {4, 4, 4}},
    {"tall in front of short", {4, 0, 4}},
    {"short in front of tall", {0, 4, 0}},
    {"rising to the back", {0, 2, 4}},
    {"falling to the back", {4, 2, 0}},
};

TEST_F(UnitBadgeTest, OnAFullBoardEveryBadgeFacesTheCameraAndNoneCoversAnother) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        Scenes::Load("Level_1");
        Frames(2, 1.0 / 20);
        // The cells of the boats that stand on the board (a fresh save: they are empty).
        std::vector<Point*> cells = Scene::FindAll<Point>();
        ASSERT_GE(cells.size(), 6u);
        for (Point* cell : cells) {
            const std::string& name = cell->sceneObject().name();  // Cell0 .. Cell5
            const int index = name.back() - '0';
            const bool melee = index % 2 == 0;
            Place(std::string(melee ? "Melee_" : "Range_") + std::to_string(layout.rows[index / 2]), *cell);
        }
        Frames(2, 1.0 / 20);

        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        std::vector<WorldText*> board;
        for (WorldText* b : Badges())
            if (!b->FindInParents<BotRoot>()->enemy) board.push_back(b);
        ASSERT_EQ(board.size(), cells.size());
        EXPECT_LT(WorstFacing(*camera, board), kMaxFacingDegrees);

        int pairs = 0;
        for (size_t i = 0; i < board.size(); ++i)
            for (size_t j = i + 1; j < board.size(); ++j) {
                const Circle a = OnScreen(*camera, *board[i]), b = OnScreen(*camera, *board[j]);
                ASSERT_GT(a.radius, 1.0f);
                const float gap = (a.centre - b.centre).XY().Length() - a.radius - b.radius;
                EXPECT_GT(gap, 0.0f) << board[i]->text() << " at " << a.centre.x << "," << a.centre.y << " and "
                                     << board[j]->text() << " at " << b.centre.x << "," << b.centre.y;
                ++pairs;
            }
        EXPECT_EQ(pairs, int(board.size() * (board.size() - 1) / 2));
    }
}

// Through whole levels played by the scripted player: the merge stage, the launch and the fight,
// every frame, the badges of both sides face the camera as they are drawn (checked in the render
// hook, after the cameras have moved and the badges have turned, before drawing).
TEST_F(UnitBadgeTest, BadgesFaceTheCameraThroughTheMergeAndTheFight) {
    int mergeFrames = 0, fightFrames = 0, enemyBadges = 0;
    float worstMerge = 0, worstFight = 0;
    app->AddHook(FrameHook::Render, [&] {
        const Camera* camera = Camera::Main();
        std::vector<WorldText*> badges = Badges();
        if (!camera || badges.empty()) return;
        const float worst = WorstFacing(*camera, badges);
        if (HaldenScripts::GameController::StartFight) {
            ++fightFrames;
            worstFight = std::max(worstFight, worst);
            for (WorldText* b : badges) enemyBadges += b->FindInParents<BotRoot>()->enemy ? 1 : 0;
        } else {
            ++mergeFrames;
            worstMerge = std::max(worstMerge, worst);
        }
    }, kBeforeDrawing);
    Scenes::Load(0);
    AutoPlayOptions options;
    options.levels = 2;
    options.maxLevelSeconds = 120;
    AutoPlayer player(*app, options);
    ASSERT_TRUE(player.RunHeadless()) << player.failure();
    EXPECT_GT(mergeFrames, 30);
    EXPECT_GT(fightFrames, 100);
    EXPECT_GT(enemyBadges, 0);
    EXPECT_LT(worstMerge, kMaxFacingDegrees);
    EXPECT_LT(worstFight, kMaxFacingDegrees);
}

}  // namespace
