/*
 * Follows gatherers through search, move, harvest, return and place on a real navigation mesh,
 * then tests the ways the cycle stalls. The tests step the application frame by frame and note the
 * state after each frame, so durations are measured in game time. The last two tests look at
 * single parts: where the stockpile's label is put on screen, and which piles the search may draw.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AI/Support/GathererFixture.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Camera.h"

namespace AITests {
namespace {

using Engine::Vec3;

class GathererRoundTrip : public GathererTest {};

TEST_F(GathererRoundTrip, HarvestsAFullLoadCarriesItHomeAndUnloadsItOneUnitPerFrame) {
    Island();
    StockPile& stock = Stock({6, 0, 0});
    // The stockpile starts at 1, which is why a load of 20 ends at 21 below.
    EXPECT_EQ(stockText->text(), "1/2000");
    GatherableResource& pile = Pile({-6, 0, 0});
    Dropper();
    Gatherer& g = MakeGatherer({0, 0, 0});
    auto* label = g.FindInChildren<Engine::WorldText>();

    std::vector<std::string> states;
    std::vector<float> takeTimes;
    std::vector<int> placeFrames;  // the load after each frame of unloading
    float scaleAtTen = -1;
    bool pileOnAtTwenty = true;
    std::string labelWhenFull;
    bool agentOnWhileMoving = false, agentOffWhileHarvesting = true;
    g.OnGatheredChanged.Add(&g, [&](int amount) {
        // Unloading changes the load as well, so only changes made while harvesting count as
        // takes.
        if (!In<HarvestResource>(g)) return;
        takeTimes.push_back(Engine::Time::Now());
        if (amount == 10) scaleAtTen = pile.transform().localScale().x;
        // Read inside the callback: the pile must already be switched off when the event for its
        // last unit is raised.
        if (amount == 20) pileOnAtTwenty = pile.sceneObject().IsActiveSelf();
    });
    const int frames = RunUntil([&] {
        const std::string s = StateOf(g);
        // Only changes are stored, so a state lasting many frames appears once.
        if (states.empty() || states.back() != s) states.push_back(s);
        if (s == "move") agentOnWhileMoving = AgentOf(g).enabled();
        // Accumulated with && so that one frame with the agent on fails the check, while the flag
        // for moving keeps just the last frame's value.
        if (s == "harvest") agentOffWhileHarvesting = agentOffWhileHarvesting && !AgentOf(g).enabled();
        if (s == "return" && labelWhenFull.empty()) labelWhenFull = label->text();
        if (s == "place") placeFrames.push_back(g._gathered);
        // Five states and the second search make six entries.
        return states.size() >= 6;
    });
    ASSERT_GT(frames, 0) << "the gatherer never came back to searching";
    EXPECT_EQ(states, (std::vector<std::string>{"search", "move", "harvest", "return", "place", "search"}));
    EXPECT_TRUE(agentOnWhileMoving);
    EXPECT_TRUE(agentOffWhileHarvesting);

    // One unit every 1/3 s (the next frame on or after it), 20 in all.
    ASSERT_EQ(takeTimes.size(), 20u);
    // At 1/60 s a third of a second is 20 frames. Rounding may push a take to the 21st, so the
    // upper bound allows one frame more.
    for (size_t i = 1; i < takeTimes.size(); ++i) {
        const float gap = takeTimes[i] - takeTimes[i - 1];
        EXPECT_GE(gap, 1.0f / 3 - 1e-4f);
        EXPECT_LE(gap, 1.0f / 3 + 1.0f / 60 + 1e-4f);
    }
    EXPECT_FLOAT_EQ(scaleAtTen, 0.5f);
    EXPECT_FALSE(pileOnAtTwenty);
    EXPECT_EQ(labelWhenFull, "20");

    // Unloading: 19 .. 0, one unit each frame; the stockpile started at 1.
    std::vector<int> expected;
    // The list starts at 19, not 20, because the first unit is already gone after the frame that
    // enters the state. The 0 is still seen in this state; searching resumes a frame later.
    for (int i = 19; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(placeFrames, expected);
    EXPECT_EQ(stockText->text(), "21/2000");
    EXPECT_FLOAT_EQ(AnimatorOf(stock).GetFloat("Pct"), 21.0f / 2000);
    EXPECT_EQ(label->text(), "0");

    // Nothing is left to gather: it waits in the search state with its agent off.
    Frames(120);
    EXPECT_EQ(StateOf(g), "search");
    EXPECT_FALSE(g.Target);
    EXPECT_FALSE(AgentOf(g).enabled());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(GathererRoundTrip, AGathererThatCannotMoveSearchesAgainAfterOneSecond) {
    Island();
    Pile({-6, 0, 0});
    Gatherer& g = MakeGatherer({2, 0, 2});
    // With speed 0 the gatherer still gets a target and enters the move state, but never gets
    // nearer.
    AgentOf(g).SetSpeed(0);
    std::vector<std::pair<std::string, float>> entries;
    RunUntil([&] {
        const std::string s = StateOf(g);
        if (entries.empty() || entries.back().first != s) entries.emplace_back(s, Engine::Time::Now());
        return entries.size() >= 4;
    }, 600);
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[1].first, "move");
    EXPECT_EQ(entries[2].first, "search");
    EXPECT_EQ(entries[3].first, "move");
    // Stuck time counts from the first frame it stood still; it must exceed one second.
    const float stuckFor = entries[2].second - entries[1].second;
    EXPECT_GT(stuckFor, 1.0f);
    EXPECT_LT(stuckFor, 1.1f);
}

TEST_F(GathererRoundTrip, WithoutAStockpileItLogsOnceAndWaitsWithItsAgentOff) {
    Island();
    Pile({-3, 0, 0});
    Gatherer& g = MakeGatherer({0, 0, 0});
    ASSERT_GT(RunUntil([&] { return In<ReturnToStockpile>(g); }), 0);
    // Two more seconds in the same state show that the error is not repeated each frame.
    Frames(120);
    EXPECT_EQ(StateOf(g), "return");
    EXPECT_FALSE(AgentOf(g).enabled());
    EXPECT_EQ(g._gathered, 20);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "StockPile"), 1);
}

TEST_F(GathererRoundTrip, TheStockpileLabelSitsWhereTheMainCameraSeesThePile) {
    Engine::SceneObject& eye = Make("Eye");
    eye.transform().SetPosition({0, 20, -10});
    eye.transform().SetEulerAngles({60, 0, 0});
    auto* camera = eye.Add<Engine::Camera>();
    camera->SetMain(true);
    StockPile& stock = Stock({3, 0, 2});
    // The second position catches a label that is placed once and then left behind.
    for (Vec3 at : {Vec3{3, 0, 2}, Vec3{-4, 0, 6}}) {
        stock.transform().SetPosition(at);
        Frames(1);
        const Vec3 expected = camera->WorldToScreen(at);
        EXPECT_LT(Vec3::Distance(stockText->transform().position(), expected), 1e-3f);
    }
    // Guards the test itself: if both points projected to the same place, a label that never moved
    // would pass.
    EXPECT_NE(camera->WorldToScreen({3, 0, 2}), camera->WorldToScreen({-4, 0, 6}));
}

// The choice among the nearest piles: order by distance with ties in scene order, depleted and
// inactive piles left out, five kept, one of them drawn.
TEST_F(GathererRoundTrip, TheSearchPicksAtRandomAmongTheFiveNearestUsablePiles) {
    Island(60);
    Gatherer& g = MakeGatherer({0, 0, 0});
    // The two nearest piles, at 1 and 1.5, are unusable, so a search that forgot either filter
    // would draw them.
    Pile({1, 0, 0}, 20, "Empty").SetAvailable(0);
    Pile({1.5f, 0, 0}, 20, "Off").sceneObject().SetActive(false);
    for (int i = 1; i <= 4; ++i) Pile({2.0f * float(i), 0, 0}, 20, "Near" + std::to_string(i));
    Pile({0, 0, 10}, 20, "TieFirst");   // the fifth: at 10, made before its twin
    Pile({0, 0, -10}, 20, "TieSecond");
    // These lie at 12 to 18, beyond the five nearest at 2, 4, 6, 8 and 10.
    for (int i = 6; i <= 9; ++i) Pile({2.0f * float(i), 0, 0}, 20, "Far" + std::to_string(i));

    const std::set<std::string> allowed{"Near1", "Near2", "Near3", "Near4", "TieFirst"};
    SearchForResource search(g);
    // Reseeds the shared generator first, so the draws depend on the seed alone and not on what
    // ran before.
    const auto draws = [&](uint64_t seed) {
        Engine::Random::Seed(seed);
        std::vector<std::string> picks;
        // With even draws the chance that a given one of five never shows up in 200 is 0.8^200,
        // practically zero.
        for (int i = 0; i < 200; ++i) picks.push_back(search.ChooseOneOfTheNearest(SearchForResource::pickFromNearest)->sceneObject().name());
        return picks;
    };
    const auto picks = draws(1);
    const std::set<std::string> seen(picks.begin(), picks.end());
    EXPECT_EQ(seen, allowed);
    EXPECT_EQ(draws(1), picks);
    EXPECT_NE(draws(2), picks);
}

}  // namespace
}  // namespace AITests
