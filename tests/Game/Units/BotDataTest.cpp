#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/Assets.h"
#include "Game/Units/BotData.h"
#include "Game/Support/GameFixture.h"

using namespace Engine;

namespace {

class BotDataTest : public GameTests::GameTest {};

// Combat refuses damage of 0 or less, so every authored row must deal some; each kind needs at
// least the level bought with money.
TEST_F(BotDataTest, TheAuthoredCatalogueHasARowPerKindThatCanHurt) {
    Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
    BotData* data = Assets::Load<BotData>("BotData");
    Assets::SetContentFolder("");
    ASSERT_NE(data, nullptr);
    for (const auto* row : {&data->unitsMelee, &data->unitsRange}) {
        ASSERT_FALSE(row->empty());
        for (const UnitData& unit : *row) {
            EXPECT_GT(unit.damage, 0);
            EXPECT_GT(unit.health, 0);
            EXPECT_GT(unit.speed, 0);
        }
    }
}

}  // namespace
