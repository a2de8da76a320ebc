// The key-driven sample agent and the scene's enemy registry.
#include <gtest/gtest.h>

#include <string>

#include "AI/Agents/SampleAI.h"
#include "AI/Agents/UnitHasher.h"
#include "AI/Support/AgentFixture.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Tarn/Gameplay/Enemy.h"

using namespace AITests;

namespace {

class SampleAITest : public AgentTest {
protected:
    // One frame with the key pressed in it, then one to let it go.
    void Press(Engine::Key key) {
        // The second frame lets the release be seen, so that pressing the same key again counts as
        // a new press.
        Engine::Input::FeedKey(key, true);
        Frames(1);
        Engine::Input::FeedKey(key, false);
        Frames(1);
    }
    // States are told apart by their commentary. An agent without a machine or a current state
    // gives "none", which makes a comparison fail instead of crashing.
    std::string StateOf(const Tarn::SampleAI& ai) const {
        const AIState* s = ai._fsm ? ai._fsm->CurrentState() : nullptr;
        return s ? s->Commentary() : "none";
    }
};

TEST_F(SampleAITest, KeysMoveBetweenTheThreeStates) {
    struct Case {
        std::string from;
        Engine::Key key;
        std::string to;
    };
    const Case cases[] = {
        {"Idle", Engine::Key::O, "Run"},  {"Idle", Engine::Key::Y, "Rush"}, {"Rush", Engine::Key::I, "Idle"},
        {"Rush", Engine::Key::Q, "Run"},  {"Run", Engine::Key::I, "Idle"},  {"Idle", Engine::Key::I, "Idle"},
        {"Run", Engine::Key::Y, "Rush"},  {"Idle", Engine::Key::A, "Idle"},
    };
    for (const Case& c : cases) {
        Fresh();
        auto* ai = Make("Sample").Add<Tarn::SampleAI>();
        Frames(1);
        ASSERT_EQ(StateOf(*ai), "Idle");
        if (c.from == "Run") Press(Engine::Key::O);
        if (c.from == "Rush") Press(Engine::Key::Y);
        ASSERT_EQ(StateOf(*ai), c.from);
        Press(c.key);
        EXPECT_EQ(StateOf(*ai), c.to) << c.from << " + " << Engine::KeyName(c.key);
    }
}

TEST_F(SampleAITest, EachStateThatTickedHasAWatchEntry) {
    auto* ai = Make("Sample").Add<Tarn::SampleAI>();
    EXPECT_EQ(ai->_tickDelay, 1);
    Frames(1, 0.05);
    Press(Engine::Key::O);
    const auto& watches = Engine::Services::Console().Watches();
    ASSERT_EQ(watches.size(), 2u);
    EXPECT_EQ(watches[0].first, "Idle");
    // Each entry holds the frame time of its state's last tick. Idle keeps 0.05 from the first
    // frame although two more have run, so the press switches to Run before the state ticks in
    // that frame.
    EXPECT_EQ(watches[0].second, Engine::Text::Of(0.05f));
    EXPECT_EQ(watches[1].first, "Run");
    EXPECT_EQ(watches[1].second, Engine::Text::Of(1.0f / 60));
}

TEST_F(SampleAITest, TheHasherDropsDestroyedAndInactiveEnemiesFromTheNextFrameOn) {
    auto* hasher = Make("Hasher").Add<Tarn::UnitHasher>();
    Tarn::Enemy* a = Make("A").Add<Tarn::Enemy>();
    Tarn::Enemy* b = Make("B").Add<Tarn::Enemy>();
    Tarn::Enemy* c = Make("C").Add<Tarn::Enemy>();
    Frames(1);
    ASSERT_EQ(hasher->Enemies().size(), 3u);
    // One enemy is only inactive and the other is destroyed; both must leave the list within one
    // frame.
    b->sceneObject().SetActive(false);
    Engine::Destroy(&c->sceneObject());
    Frames(1);
    ASSERT_EQ(hasher->Enemies().size(), 1u);
    EXPECT_EQ(hasher->Enemies()[0].Get(), a);
    // An inactive enemy is not dropped for good: once active again it is back after the next
    // frame, next to the first.
    b->sceneObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(hasher->Enemies().size(), 2u);
}

}  // namespace
