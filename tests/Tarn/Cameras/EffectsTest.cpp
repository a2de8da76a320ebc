/*
 * Checks two effects tied to the life of other objects: confetti thrown from a pool at a fixed
 * interval, and a wind effect that disappears when the game is won or lost. The confetti tests
 * count spawns on the pooled copies themselves, including copies lying inactive in the pool. The
 * wind test follows its object through a weak handle, since the object is destroyed during the
 * run.
 */
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Tarn/Cameras/FastConfettiMaker.h"
#include "Tarn/Cameras/SpeedWindEffect.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameStates.h"
#include "Tarn/Support/PoolFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using TarnTests::CountingPoolMember;

// Exact in binary: a spawn delay of 0.25 s is 4 frames.
constexpr double kDt = 1.0 / 16;

// A confetti maker at (10, 0, 0) over the pools of a hub it finds or makes itself.
class ConfettiTest : public TarnTests::PoolTest {
protected:
    Tarn::FastConfettiMaker& Maker(float delay, float range, Tarn::PoolType& type) {
        // Created inactive so that the fields can be filled in before the maker wakes; activating
        // it last starts the spawning with the right values.
        SceneObject& o = Make("Confetti", nullptr, false);
        o.transform().SetPosition({10, 0, 0});
        auto* maker = o.Add<Tarn::FastConfettiMaker>();
        maker->vfx = &type;
        maker->_spawnDelay = delay;
        maker->_spawnRange = range;
        o.SetActive(true);
        return *maker;
    }
    static int Spawns() {
        int n = 0;
        // Passing true takes in inactive objects. Without it, spawns of copies that went back to
        // the pool would drop out of the sum.
        for (CountingPoolMember* m : Engine::Scene::FindAll<CountingPoolMember>(true)) n += m->spawns;
        return n;
    }
    static std::vector<CountingPoolMember*> Copies() { return Engine::Scene::FindAll<CountingPoolMember>(true); }
};

TEST_F(ConfettiTest, SpawnsEveryDelayInsideTheBoxAndReusesCopiesThatWentBack) {
    Tarn::PoolType& type = Type("Bits", 3, 10, 0.5f);  // copies come back after 0.5 s
    Maker(0.25f, 1, type);
    std::vector<int> spawnsAfterFrame;
    for (int frame = 1; frame <= 64; ++frame) {
        Frames(1, kDt);
        spawnsAfterFrame.push_back(Spawns());
        for (CountingPoolMember* copy : Copies()) {
            // A copy back in the pool is not on show, so its position says nothing about the spawn
            // box.
            if (!copy->sceneObject().IsActiveSelf()) continue;
            const Vec3 p = copy->transform().position();
            EXPECT_TRUE(p.x >= 9 && p.x <= 11 && p.y >= -1 && p.y <= 1 && p.z >= -1 && p.z <= 1)
                << "frame " << frame << ": " << p.x << ", " << p.y << ", " << p.z;
        }
    }
    // One copy on the first frame, then one every 4 frames (0.25 s).
    EXPECT_EQ(spawnsAfterFrame[0], 1);
    EXPECT_EQ(spawnsAfterFrame[3], 1);
    EXPECT_EQ(spawnsAfterFrame[4], 2);
    EXPECT_EQ(spawnsAfterFrame[63], 16);
    EXPECT_NE(Engine::Scene::FindFirst<Tarn::PoolHub>(), nullptr) << "the maker made the scene's hub";
    // Three copies served sixteen throws: each went back after its lifetime and was used again.
    EXPECT_EQ(Copies().size(), 3u);
    int out = 0;
    for (CountingPoolMember* copy : Copies()) out += copy->sceneObject().IsActiveSelf() ? 1 : 0;
    EXPECT_LE(out, 3);
    EXPECT_GE(out, 1);
}

TEST_F(ConfettiTest, ADisabledMakerStopsForGoodAndADelayOfZeroThrowsOneAFrame) {
    Tarn::PoolType& type = Type("Bits", 4);
    Tarn::FastConfettiMaker& slow = Maker(0.25f, 0, type);
    Frames(5, kDt);
    // Five frames cover the spawns of frames 1 and 5.
    ASSERT_EQ(Spawns(), 2);
    slow.SetEnabled(false);
    Frames(16, kDt);
    slow.SetEnabled(true);
    Frames(16, kDt);
    EXPECT_EQ(Spawns(), 2) << "re-enabling does not start the spawning again";

    Maker(0, 0, type);
    Frames(10, kDt);
    // Ten more from the new maker on top of the 2 from before; the re-enabled first maker still
    // adds none.
    EXPECT_EQ(Spawns(), 12);
}

class SpeedWindTest : public TarnTests::TarnTest {};

TEST_F(SpeedWindTest, IsGoneAfterAWinAndAfterALoss) {
    for (const bool win : {true, false}) {
        // Machine and wind hang under one root, so that the end of the pass can remove them
        // together.
        SceneObject& root = Make(win ? "Won" : "Lost");
        auto* machine = Make("Machine", &root.transform()).Add<Tarn::Core::GameStateMachine>();
        SceneObject& wind = Make("Wind", &root.transform());
        wind.Add<Engine::ParticleEffect>();
        auto* effect = wind.Add<Tarn::SpeedWindEffect>();
        // Turns false once the object is destroyed. The plain references wind and effect dangle
        // after that, so later checks use the handle alone.
        const Engine::Ptr<SceneObject> handle(&wind);
        Frames(2);
        ASSERT_TRUE(handle);
        EXPECT_EQ(effect->_particleSystem.Get(), wind.Get<Engine::ParticleEffect>());
        machine->Push<Tarn::Core::RunningState>();
        Frames(1);
        ASSERT_TRUE(handle) << "running keeps the wind";
        if (win)
            machine->Push<Tarn::Core::WinState>();
        else
            machine->Push<Tarn::Core::LoseState>();
        Frames(1);
        EXPECT_FALSE(handle) << (win ? "win" : "lose");
        // Removes this pass's machine, so the wind of the next pass cannot attach to one that has
        // already seen a win.
        Engine::DestroyNow(&root);
        Frames(1);
    }
}

}  // namespace
