/*
 * Checks what happens when game objects touch or pick collectables, and how a magnet travels to
 * the player. In the first half a picker or a direct Pick() call reaches a coin or healing bonus,
 * which marks itself picked and then pays money into the database or heals the picker's Health;
 * the log shows which errors the engine caught on the way. The second half starts a
 * MagnetizeToPlayer by contact, by an authored event or by a direct call, and measures its
 * position frame by frame. Frames have a fixed length, so lifetimes and steps can be checked by
 * counting them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Time.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/Coin.h"
#include "Tarn/Gameplay/CollectablesPicker.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Gameplay/InstantCureBonus.h"
#include "Tarn/Gameplay/MagnetizeToPlayer.h"
#include "Tarn/Support/GameplayFixture.h"

using namespace Engine;
using Tarn::Gameplay::Coin;
using Tarn::Gameplay::CollectablesPicker;
using Tarn::Gameplay::Health;
using Tarn::Gameplay::MagnetizeToPlayer;

namespace {

constexpr double kFrame = 1.0 / 32;  // exact in binary, so the clocks add up without drift

class CollectablesTest : public TarnTests::GameplayTest {
protected:
    // Coins pay into this database, so it has to exist before a test picks one.
    CollectablesTest() { db = Make("Database").Add<Tarn::Databases::GameProgressionDatabase>(); }

    // The amount is narrowed from a 64-bit integer to a float. That is exact for the few hundred
    // coins used here, but not in general above 2^24.
    float Money() const { return db->Money.Value(); }
    static Health& AddHealth(SceneObject& o, float maxPoints = 10) {
        // The object is inactive while Health is added and its maximum set, so the component first
        // becomes active with the final maximum.
        o.SetActive(false);
        auto* h = o.Add<Health>();
        h->_maxPoints = maxPoints;
        o.SetActive(true);
        return *h;
    }
    // A negative lifeTime keeps the coin after the pick, and 0 lets it go at the end of the frame.
    Coin& AddCoin(SceneObject& o, int32_t cost, float lifeTime = 1) {
        Coin* coin = o.Add<Coin>();
        coin->_cost = cost;
        coin->_lifeTimeAfterPick = lifeTime;
        return *coin;
    }
    // Records one pair of picker name and argument name per Picked event. The list is captured by
    // reference and has to outlive the picker's events, while the name is copied.
    CollectablesPicker& AddPicker(SceneObject& o, std::vector<std::pair<std::string, std::string>>& picks) {
        auto* picker = o.Add<CollectablesPicker>();
        const std::string name = o.name();
        picker->Picked.Add(picker, [&picks, name](SceneObject* owner) { picks.emplace_back(name, owner->name()); });
        return *picker;
    }

    Tarn::Databases::GameProgressionDatabase* db = nullptr;
};

TEST_F(CollectablesTest, APickedCoinPaysAndGoesByTheClockOfItsKind) {
    struct Case {
        const char* name;
        float lifeTime;
        bool health;        // on the coin's own object
        bool parentHealth;  // on its parent, which is not searched
        float timeScale;
        double goneAfter;  // real seconds; negative: stays
    };
    // A lifetime of 1 second runs on game time, so at half speed it lasts 2 real seconds. A Health
    // on the coin's own object switches it to real time, and the same second at half speed lasts
    // 1. A Health on the parent changes nothing, so that case is back at 2.
    const Case cases[] = {
        {"a second of game time", 1, false, false, 1, 1},
        {"a second of game time at half speed", 1, false, false, 0.5f, 2},
        {"kept", -1, false, false, 1, -1},
        {"at the end of the frame", 0, false, false, 1, 0},
        {"killed through its health in real time", 1, true, false, 0.5f, 1},
        {"killed through its health at once", 0, true, false, 1, 0},
        {"a parent's health left alone", 1, false, true, 0.5f, 2},
    };
    float money = Money();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetScale(c.timeScale);
        SceneObject& parent = Make("Carrier");
        SceneObject& object = Make("Coin", &parent.transform());
        int died = 0, parentDied = 0;
        if (c.health) AddHealth(object).Died.Add(&object, [&died] { ++died; });
        if (c.parentHealth) AddHealth(parent).Died.Add(&parent, [&parentDied] { ++parentDied; });
        SceneObject& effect = Make("Sparkle", nullptr, false);
        Coin& coin = AddCoin(object, 5, c.lifeTime);
        coin._pickEffect = &effect;
        SceneObject& owner = Make("Owner");
        // This pointer turns false once the object is destroyed, which the plain references to the
        // object and coin cannot show.
        Ptr<SceneObject> alive(&object);

        coin.Pick(&owner);
        EXPECT_TRUE(coin.IsPicked());
        EXPECT_EQ(Money(), money + 5);
        // One database serves the whole table, so the expected amount is carried from case to
        // case.
        money += 5;
        EXPECT_TRUE(effect.IsActiveSelf());
        EXPECT_TRUE(alive);  // never before the end of a frame
        if (c.goneAfter < 0) {
            // Four real seconds, twice the longest lifetime in the table, without the coin going
            // away.
            Frames(4 * 32, kFrame);
            EXPECT_TRUE(alive);
            EXPECT_THROW(coin.Pick(&owner), InvalidOperationError);
        } else {
            // One second is 32 frames and two seconds are 64, while 0 gives no frames to wait for.
            const int frames = int(std::lround(c.goneAfter / kFrame));
            if (frames > 1) {
                // For 2 seconds the coin must still be there after 63 frames and be gone after 65,
                // which leaves one frame of slack around the 64th.
                Frames(frames - 1, kFrame);
                EXPECT_TRUE(alive);
            }
            Frames(frames > 1 ? 2 : 1, kFrame);
            EXPECT_FALSE(alive);
        }
        // The coin's own Health must die exactly once, and the one on the parent never.
        EXPECT_EQ(died, c.health ? 1 : 0);
        EXPECT_EQ(parentDied, 0);
        DestroyNow(&parent);
        DestroyNow(&effect);
        DestroyNow(&owner);
    }
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(CollectablesTest, ASecondPickFailsAndPaysNothing) {
    SceneObject& owner = Make("Owner");
    // The lifetime of -1 keeps the coin, so the second call meets a living coin that refuses and
    // not a destroyed object.
    Coin& coin = AddCoin(Make("Coin"), 7, -1);
    coin.Pick(&owner);
    const float paid = Money();
    try {
        coin.Pick(&owner);
        ADD_FAILURE() << "the second pick went through";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Already picked!");
    }
    EXPECT_EQ(Money(), paid);
}

TEST_F(CollectablesTest, TwoPickersTouchingOneCoinInOneStepPickItOnce) {
    SceneObject& object = Volume("Coin", {0, 0, 0}, 0.5f);
    // Kept after the pick, so the coin is still there for the second picker and for IsPicked()
    // below.
    Coin& coin = AddCoin(object, 4, -1);
    std::vector<std::pair<std::string, std::string>> picks;  // (picker, argument)
    AddPicker(Mover("Left", {-0.6f, 0, 0}), picks);
    AddPicker(Mover("Right", {0.6f, 0, 0}), picks);
    const float before = Money();
    Step(3);
    // Which picker wins is left open. The size has to be right before picks[0] is read, hence the
    // assertion that stops the test.
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, picks[0].second);  // the picker that picked passes its own object
    EXPECT_TRUE(coin.IsPicked());
    EXPECT_EQ(Money(), before + 4);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);  // the second picker never picked again
}

TEST_F(CollectablesTest, AHealingBonusHealsThePicker) {
    std::vector<std::pair<std::string, std::string>> picks;
    SceneObject& hero = Mover("Hero", {0, 0, 5});
    Health& health = AddHealth(hero, 10);
    health.ApplyDamage(6);
    AddPicker(hero, picks);
    auto* bonus = Volume("Bonus", {0, 0, 0}, 0.5f).Add<Tarn::InstantCureBonus>();
    bonus->_healPoints = 3;
    Enter(hero, bonus->sceneObject());
    // 10 points less 6 of damage leave 4, and the bonus adds 3.
    EXPECT_EQ(health.CurrentPoints(), 7);
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(CollectablesTest, AHealingBonusPickedWithoutHealthIsUsedUpAndLogsTheLookupError) {
    std::vector<std::pair<std::string, std::string>> picks;
    SceneObject& ghost = Mover("Ghost", {0, 0, 5});
    AddPicker(ghost, picks);
    auto* bonus = Volume("Bonus", {0, 0, 0}, 0.5f).Add<Tarn::InstantCureBonus>();
    bonus->_healPoints = 3;
    bonus->_lifeTimeAfterPick = -1;
    log.Clear();
    Enter(ghost, bonus->sceneObject());
    // The bonus is marked as picked before it looks for Health, so the failed lookup does not make
    // it available again.
    EXPECT_TRUE(bonus->IsPicked());
    EXPECT_TRUE(picks.empty());  // the error left the picker before its event
    EXPECT_EQ(log.Count(LogLevel::Exception, "Single NOT found Tarn.Gameplay.Health for Ghost!"), 1);

    // Called directly, the same error reaches the caller.
    auto* other = Make("Other").Add<Tarn::InstantCureBonus>();
    other->_healPoints = 3;
    try {
        other->Pick(&ghost);
        ADD_FAILURE() << "a pick without Health went through";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Single NOT found Tarn.Gameplay.Health for Ghost!");
    }
    EXPECT_TRUE(other->IsPicked());
}

// ---- MagnetizeToPlayer ----

class MagnetTest : public TarnTests::GameplayTest {
protected:
    // A magnet on a trigger sphere.
    MagnetizeToPlayer& Magnet(Vec3 at, float radius = 5) {
        SceneObject& o = Volume("Magnet", at, radius);
        return *o.Add<MagnetizeToPlayer>();
    }
    // The length of the move of each frame, for n frames.
    std::vector<float> Moves(const MagnetizeToPlayer& m, int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            const Vec3 before = m.transform().position();
            Frames(1, kFrame);
            out.push_back(Vec3::Distance(before, m.transform().position()));
        }
        return out;
    }
};

TEST_F(MagnetTest, NeverStartedItStays) {
    PlayerAt({3, 0, 0});
    // With a radius of 5 the sphere ends at x = -15, while the player stands at 3.
    MagnetizeToPlayer& m = Magnet({-20, 0, 0});  // out of the player's reach
    Mover("Crate", {-18, 0, 0});                 // touching, but no player
    Frames(60, kFrame);
    EXPECT_EQ(m.transform().position(), (Vec3{-20, 0, 0}));
    // Waiting for a player is no error and leaves nothing in the log.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MagnetTest, StartedByThePlayerOrByNameItStepsGrowingPerFrame) {
    enum class Start { PlayerContact, AuthoredEvent };
    for (Start start : {Start::PlayerContact, Start::AuthoredEvent}) {
        SCOPED_TRACE(start == Start::PlayerContact ? "player contact" : "authored event");
        // At 3 units the player stands inside the sphere of radius 5 and starts the magnet by
        // contact. At 30 no contact is possible, so only the event can have started it.
        SceneObject& player = PlayerAt({start == Start::PlayerContact ? 3.0f : 30.0f, 0, 0});
        MagnetizeToPlayer& m = Magnet({0, 0, 0});
        AuthoredEvent event;
        PersistentCall call;
        call.target = Ptr<Object>(&m);
        call.method = "StartMagnetize";
        event.calls.push_back(call);
        std::vector<float> moves;
        if (start == Start::AuthoredEvent) {
            // Validate() returns a list of problems, and an empty one means that the target and
            // the method name were found.
            EXPECT_TRUE(event.Validate().empty());
            event.Invoke();
            moves = Moves(m, 3);
        } else {
            // The contact comes with a physics step: the moves start in that frame.
            for (int i = 0; i < 20 && moves.size() < 3; ++i) {
                const float move = Moves(m, 1)[0];
                // Still frames are skipped until the first move. After that each frame is kept,
                // even a zero, so the three entries are successive frames.
                if (move > 0 || !moves.empty()) moves.push_back(move);
            }
        }
        ASSERT_EQ(moves.size(), 3u);
        // The step grows by 1.01 before each move, starting from 0.1: 0.1 * 1.01 = 0.101, then
        // 0.10201, then 0.1030301. It counts frames and not seconds, since the frame length of
        // 1/32 does not appear in it.
        EXPECT_NEAR(moves[0], 0.101f, 1e-6f);
        EXPECT_NEAR(moves[1], 0.10201f, 1e-6f);
        EXPECT_NEAR(moves[2], 0.1030301f, 1e-6f);
        // Straight at the player.
        EXPECT_NEAR(m.transform().position().y, 0, 1e-6f);
        EXPECT_GT(m.transform().position().x, 0);
        // Both objects go before the next pass, where a player left at 3 units would touch the new
        // magnet and start it early.
        DestroyNow(&player);
        DestroyNow(&m.sceneObject());
    }
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(MagnetTest, ItArrivesOnThePlayerWithoutPassingIt) {
    struct Case {
        const char* name;
        float distance;
        float increase;
    };
    // With a factor of 1.01 the steps add up to about 10.1 * (1.01^n - 1), so 1000 units take
    // about 463 frames, well within the limit of 2000. With 1e10 the first step would already be
    // 1e9 units against a distance of 50, so it has to be cut to the distance left.
    const Case cases[] = {
        {"near", 5, 1.01f},
        {"a thousand units away", 1000, 1.01f},
        // The factor reaches the largest float within a few frames and stays there.
        {"a factor that would overflow", 50, 1e10f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& player = PlayerAt({c.distance, 0, 0});
        // The small radius keeps the player out of contact, so the magnet starts with
        // StartMagnetize() and after its factor has been set.
        MagnetizeToPlayer& m = Magnet({0, 0, 0}, 0.1f);
        m.magnetForceIncrease = c.increase;
        Frames(1, kFrame);
        m.StartMagnetize();
        float x = 0;
        int frames = 0;
        for (; frames < 2000 && x != c.distance; ++frames) {
            Frames(1, kFrame);
            const float next = m.transform().position().x;
            ASSERT_TRUE(std::isfinite(next)) << "frame " << frames;
            // The position may not fall back or go beyond the player in any frame, so overshooting
            // and returning would fail as well.
            ASSERT_GE(next, x) << "frame " << frames;
            ASSERT_LE(next, c.distance) << "frame " << frames;
            x = next;
        }
        // The loop also ends after 2000 frames, so this tells an arrival from a magnet that ran
        // out of frames.
        EXPECT_FLOAT_EQ(x, c.distance);
        Frames(30, kFrame);
        EXPECT_EQ(m.transform().position(), player.transform().position());

        // It keeps to the player that moves on, and stays finite.
        player.transform().SetPosition({c.distance, 40, 0});
        Frames(600, kFrame);
        const Vec3 at = m.transform().position();
        // Resting on the player means a distance of zero, where dividing by the length to get a
        // direction would give NaN.
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        EXPECT_LT(Vec3::Distance(at, player.transform().position()), 1e-3f);
        DestroyNow(&player);
        DestroyNow(&m.sceneObject());
    }
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

TEST_F(MagnetTest, WithoutAPlayerItStaysAndLogsOneError) {
    MagnetizeToPlayer& m = Magnet({1, 2, 3});
    m.sceneObject().SetName("Lonely");
    m.StartMagnetize();
    Frames(60, kFrame);
    EXPECT_EQ(m.transform().position(), (Vec3{1, 2, 3}));
    // Sixty frames bring one error and not one per frame, and the next check finds the name of the
    // object in it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Lonely"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);

    // A player destroyed on the way stops the magnet where it is, quietly.
    log.Clear();
    // Ten frames cover only about 1.06 of the 100 units, so the magnet is still on its way when
    // the player is destroyed.
    SceneObject& player = PlayerAt({100, 0, 0});
    MagnetizeToPlayer& chaser = Magnet({0, 0, 0});
    Frames(1, kFrame);
    chaser.StartMagnetize();
    Frames(10, kFrame);
    DestroyNow(&player);
    const Vec3 stopped = chaser.transform().position();
    EXPECT_GT(stopped.x, 0);
    Frames(30, kFrame);
    EXPECT_EQ(chaser.transform().position(), stopped);
    // Losing the player during the chase is not an error, unlike a start without one.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
