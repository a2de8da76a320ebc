/*
 * Plays one complete battle between two fixed armies and checks that it repeats. Fight builds the
 * level and both sides, starts the fight, steps frames until the controller reports a winner, and
 * returns a text with the outcome, the frame count and the survivors' health. The test runs it
 * twice, with a new application in between, then compares the two texts and checks a hash of the
 * first against a recorded value. The seed, the static state and the order of setup therefore all
 * bear on the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Math/Quat.h"
#include "Game/Support/UnitFixture.h"

using namespace Engine;
using GameTests::UnitSpec;
using HaldenScripts::GameController;
using Kind = BotRoot::AttackType;

namespace {

uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps values above 127 from being sign-extended into the upper
    // bits of the hash. The multiplication wraps modulo 2^64, which is well defined for an
    // unsigned type.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Fixed armies on a flat island, a fixed seed and a fixed step: the whole fight, from the first
// steps to the decision, through navigation, the searches, the animations' blows and shots,
// projectiles, health and the controller.
class BattleTest : public GameTests::UnitTest {
protected:
    std::string Fight() {
        // Seeding comes before the level and the units are made, so random draws during setup
        // repeat as well as those in the fight.
        Random::Seed(2026);
        settings->botMoveStartDelay = {0.5f, 1};
        Island(60);
        Level();
        const UnitSpec greens[] = {{Kind::melee, 0, {-8, 0, -5}}, {Kind::melee, 1, {-8, 0, -2}},
                                   {Kind::melee, 2, {-8, 0, 1}},  {Kind::melee, 0, {-8, 0, 4}},
                                   {Kind::range, 0, {-11, 0, -1}}, {Kind::range, 1, {-11, 0, 2}}};
        const UnitSpec reds[] = {{Kind::melee, 0, {8, 0, -4}}, {Kind::melee, 0, {8, 0, -1}},
                                 {Kind::melee, 1, {8, 0, 2}},  {Kind::melee, 1, {8, 0, 5}},
                                 {Kind::range, 0, {11, 0, 0}}, {Kind::range, 1, {11, 0, 3}}};
        Transform& greenGroup = Group(false);
        Transform& redGroup = Group(true);
        // Units can be removed during the fight, so they are held through Ptr, which reads as null
        // once its object is gone. The summary below relies on this.
        std::vector<Ptr<BotRoot>> players, enemies;
        for (const UnitSpec& s : greens) {
            BotRoot& b = Unit(greenGroup, s);
            b.transform().SetRotation(Quat::Looking({1, 0, 0}));
            players.emplace_back(&b);
        }
        for (const UnitSpec& s : reds) {
            BotRoot& b = Unit(redGroup, s);
            b.transform().SetRotation(Quat::Looking({-1, 0, 0}));
            enemies.emplace_back(&b);
        }
        Frames(1);
        SaveOneUnitArmy();
        GameController::FightStart();
        GameController::MergeStage = false;
        gc->GetEnemyCount();
        gc->countGreen(int32_t(players.size()));
        for (auto& p : players) {
            p->AddGreenToList();
            p->agent->SetEnabled(true);
        }

        // The cap of 7200 frames is 120 s at 60 frames a second. A fight that reaches it undecided
        // is reported as "none", which the test rejects.
        int frame = 0;
        while (!gc->win && !gc->lose && frame < 60 * 120) Frames(1), ++frame;

        std::string outcome = gc->win ? "green" : gc->lose ? "red" : "none";
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " after %d frames;", frame);
        outcome += buffer;
        auto side = [&](const char* name, const std::vector<Ptr<BotRoot>>& units) {
            outcome += std::string(" ") + name + ":";
            // The printed number is the unit's place in its army list, so 4 and 5 among the greens
            // are the two ranged units. Dead and removed units are skipped without renumbering the
            // others.
            for (size_t i = 0; i < units.size(); ++i) {
                const BotRoot* b = units[i].Get();
                if (!b || b->dead) continue;
                std::snprintf(buffer, sizeof buffer, " %zu=%.2f", i, double(b->health->CurrentPoints()));
                outcome += buffer;
            }
        };
        side("green", players);
        side("red", enemies);
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        return outcome;
    }
};

TEST_F(BattleTest, ASeededBattleEndsAsRecorded) {
    const std::string first = Fight();
    // Decided, by units of each kind, long after the first blows.
    EXPECT_NE(first.substr(0, 4), "none") << first;

    // A second run in a fresh application, with the same content, repeats it exactly.
    Assets::KeepForNextApplication();
    // The old application is destroyed before the statics are cleared and the new one is built, so
    // nothing of the first fight is left to write into the state of the second.
    app.reset();
    GameController::ClearStatics();
    app = std::make_unique<Engine::Application>();
    Tarn::TarnHaptic::ResetLastTime();
    const std::string second = Fight();
    EXPECT_EQ(second, first);

    // Recorded: "green after 1329 frames; green: 4=4.00 5=42.00 red:".
    EXPECT_EQ(Fnv1a(first), 1781869893143532255ull) << first;
}

}  // namespace
