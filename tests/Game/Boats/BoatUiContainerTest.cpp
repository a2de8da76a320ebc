/*
 * Checks how a boat button looks and which flags it holds after each operation, and how pointer
 * clicks move the selection. The table test calls the button's methods directly through Apply and
 * compares a LookOf snapshot with the expected Look. The second test sends scripted clicks through
 * the input system, so the spawner takes part: it owns the current selection and the earlier
 * button is reset when another is chosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/UiImage.h"
#include "Game/Boats/BoatSpawner.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Support/BoatFixture.h"

using namespace Engine;

namespace {

enum class Op { Click, Active, Locked, Spawned, Deselect };

void Apply(BoatUiContainer& b, Op op) {
    switch (op) {
        case Op::Click: b.ClickedUi(); break;
        case Op::Active: b.SetActiveUi(); break;
        case Op::Locked: b.SetLockedUi(); break;
        case Op::Spawned: b.SpawnedUi(); break;
        case Op::Deselect: b.ChangeMainContainer(); break;
    }
}

// The table fills this by position, so a change in field order must be matched in its rows and in
// LookOf.
struct Look {
    Color colour;
    std::string sprite;
    Vec3 scale;
    bool clicked, locked, spawned;
};

Look LookOf(const BoatUiContainer& b) {
    return {b.mainImage->color(), b.mainImage->sprite(), b.transform().localScale(), b.clicked, b.locked, b.spawned};
}

class BoatUiContainerTest : public GameTests::BoatTest {};

TEST_F(BoatUiContainerTest, OperationsGiveTheLookOfTheTable) {
    // A colour that no operation sets, so a row that still expects it shows that clicking and
    // deselecting leave the colour alone.
    const Color start{0.2f, 0.4f, 0.6f, 0.8f};
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // The z of 2 tells two kinds of scaling apart: a click grows only x and y and keeps z at 2,
    // while launching or deselecting sets the whole scale to 1.
    const Vec3 plain{1, 1, 2}, grown{1.2f, 1.2f, 2}, one{1, 1, 1};
    struct Case {
        const char* name;
        std::vector<Op> ops;
        Look look;
    };
    // Repeats and refused clicks matter most here. A second click keeps the scale at 1.2 and does
    // not go on to 1.44, and a locked or launched button ignores clicks. Launching a selected
    // button leaves its clicked flag set.
    const std::vector<Case> cases = {
        {"fresh", {}, {start, "plain", plain, false, false, false}},
        {"clicked", {Op::Click}, {start, "lit", grown, true, false, false}},
        {"clicked twice", {Op::Click, Op::Click}, {start, "lit", grown, true, false, false}},
        {"available", {Op::Active}, {white, "lit", plain, false, false, false}},
        {"available, clicked", {Op::Active, Op::Click}, {white, "lit", grown, true, false, false}},
        {"locked", {Op::Locked}, {black, "plain", plain, false, true, false}},
        {"locked, clicked", {Op::Locked, Op::Click}, {black, "plain", plain, false, true, false}},
        {"launched", {Op::Spawned}, {grey, "plain", one, false, false, true}},
        {"selected, launched", {Op::Click, Op::Spawned}, {grey, "plain", one, true, false, true}},
        {"launched, clicked", {Op::Spawned, Op::Click}, {grey, "plain", one, false, false, true}},
        {"selected, deselected", {Op::Click, Op::Deselect}, {start, "plain", one, false, false, false}},
        {"deselected, clicked", {Op::Click, Op::Deselect, Op::Click}, {start, "lit", {1.2f, 1.2f, 1}, true, false, false}},
    };
    MakeLevel(1);
    // One button serves all cases, and no frame is run, so the spawner's own selection on its
    // first frame does not interfere.
    BoatUiContainer& b = *buttons[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is cleared before the resets below, so whatever this does to the button's
        // look is overwritten and the case starts from known values.
        spawner->ChangeCurrentContainer(nullptr);
        b.mainImage->SetColor(start);
        b.mainImage->SetSprite("plain");
        b.transform().SetLocalScale(plain);
        b.clicked = b.locked = b.spawned = false;
        for (Op op : c.ops) Apply(b, op);
        const Look got = LookOf(b);
        EXPECT_EQ(got.colour, c.look.colour);
        EXPECT_EQ(got.sprite, c.look.sprite);
        EXPECT_NEAR(got.scale.x, c.look.scale.x, 1e-5f);
        EXPECT_NEAR(got.scale.y, c.look.scale.y, 1e-5f);
        EXPECT_NEAR(got.scale.z, c.look.scale.z, 1e-5f);
        EXPECT_EQ(got.clicked, c.look.clicked);
        EXPECT_EQ(got.locked, c.look.locked);
        EXPECT_EQ(got.spawned, c.look.spawned);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BoatUiContainerTest, APointerClickSelectsAndDeselectsThePrevious) {
    MakeLevel(3);
    BoatUiContainer &first = *buttons[0], &second = *buttons[1], &third = *buttons[2];
    EXPECT_EQ(first.mainImage->sprite(), "plain");  // sprite 0 on creation
    Frames(1);
    // The spawner selects the first button on its first frame.
    ASSERT_EQ(spawner->currentContainer(), &first);
    EXPECT_TRUE(first.clicked);

    InputScript::Get().Click(ButtonCentre(1));
    // The scripted click is only played while frames run, so the checks have to wait for them.
    Frames(3);
    EXPECT_EQ(spawner->currentContainer(), &second);
    EXPECT_TRUE(second.clicked);
    EXPECT_EQ(second.mainImage->sprite(), "lit");
    EXPECT_FALSE(first.clicked);
    EXPECT_EQ(first.mainImage->sprite(), "plain");
    EXPECT_EQ(first.transform().localScale(), (Vec3{1, 1, 1}));

    // Clicks on the selected, a launched and an unavailable button change nothing.
    third.SetLockedUi();
    // The state is set by hand and no boat is launched, so the selection stays on the second
    // button.
    first.SpawnedUi();
    // Kept to show that clicking the selected button again does not enlarge it further.
    const Vec3 selectedScale = second.transform().localScale();
    for (int i : {1, 0, 2}) {
        InputScript::Get().Click(ButtonCentre(i));
        Frames(3);
    }
    EXPECT_EQ(spawner->currentContainer(), &second);
    EXPECT_EQ(second.transform().localScale(), selectedScale);
    EXPECT_FALSE(first.clicked);
    EXPECT_FALSE(third.clicked);
    EXPECT_TRUE(second.clicked);
}

}  // namespace
