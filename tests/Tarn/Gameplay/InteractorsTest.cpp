/*
 * Tests the components that react when something enters a volume, then forward running and the
 * content check for kinematic bodies. Objects are built through the fixture, moved into a volume
 * with Enter, and judged by component state, object activity and the log. The Gate subclass
 * records its interactions, so the contact filter can be read apart from any game effect. The
 * finish and running tests share the facade's state machine, into which they push RunningState
 * before anything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Gameplay/DoActionOnPlayerEnter.h"
#include "Tarn/Gameplay/Enemy.h"
#include "Tarn/Gameplay/Finish.h"
#include "Tarn/Gameplay/OnceMultiObjectInteractor.h"
#include "Tarn/Gameplay/PlayerMovement.h"
#include "Tarn/Gameplay/SetActivityOnPlayerEnter.h"
#include "Tarn/Support/GameplayFixture.h"

using namespace Engine;
using Tarn::Core::GameStateMachine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace InteractorsFixture {

// Reacts to any object, through the contacts its interaction type selects.
class Gate : public Tarn::OnceMultiObjectInteractor {
public:
    // Read back through InteractionType(), so a test can still set it after Add and before the
    // first contact.
    Tarn::InteractionType type = Tarn::InteractionType::Both;
    // Names in order of interaction; a repeated name would reveal a second reaction.
    std::vector<std::string> interactions;
    Tarn::InteractionType InteractionType() const override { return type; }

protected:
    // Refusing enemies gives the tests an object that makes contact without being accepted.
    bool CanInteract(SceneObject& other) override { return !other.Get<Tarn::Enemy>(); }
    void OnInteract(SceneObject& other) override { interactions.push_back(other.name()); }
};

}  // namespace InteractorsFixture

ENGINE_REGISTER(InteractorsFixture::Gate, Tarn::OnceMultiObjectInteractor)

namespace {

using InteractorsFixture::Gate;

class InteractorsTest : public TarnTests::GameplayTest {
protected:
    // Dereferences the facade's pointer on each call, so the machine must exist before a test uses
    // it.
    GameStateMachine& Machine() { return *Facade::_stateMachine(); }
};

// The fireworks are switched off by hand between two entries of the player: had the finish reacted
// again, they would be active once more. The crate goes first to show that a refused visitor
// neither wins nor marks the line as occupied.
TEST_F(InteractorsTest, TheFinishWinsOnceOnThePlayersFirstTouch) {
    Machine().Push<Tarn::Core::RunningState>();
    SceneObject& line = Volume("FinishLine", {0, 0, 10}, 1);
    SceneObject& fireworks = Make("Fireworks", nullptr, false);
    auto* finish = line.Add<Tarn::Finish>();
    finish->_activateOnWin = &fireworks;
    SceneObject& crate = Mover("Crate", {0, 0, -5});
    SceneObject& player = PlayerAt({0, 0, 0});

    Enter(crate, line);
    EXPECT_FALSE(Machine().WasWin());
    EXPECT_FALSE(fireworks.IsActiveSelf());
    EXPECT_FALSE(finish->isObjectInside);

    Enter(player, line);
    EXPECT_TRUE(Machine().WasWin());
    EXPECT_TRUE(fireworks.IsActiveSelf());
    fireworks.SetActive(false);
    Enter(player, line);
    EXPECT_EQ(Machine().Count<Tarn::Core::WinState>(), 1);
    EXPECT_FALSE(fireworks.IsActiveSelf());
    // A second push would have been refused with "can't go after".
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

// The win is refused because LoseState is already in place, yet the fireworks still come on:
// activating the object does not depend on the push succeeding.
TEST_F(InteractorsTest, AFinishReachedAfterALossIsRefusedAloud) {
    Machine().Push<Tarn::Core::RunningState>();
    Machine().Push<Tarn::Core::LoseState>();
    SceneObject& line = Volume("FinishLine", {0, 0, 10}, 1);
    SceneObject& fireworks = Make("Fireworks", nullptr, false);
    line.Add<Tarn::Finish>()->_activateOnWin = &fireworks;
    Enter(PlayerAt({0, 0, 0}), line);
    EXPECT_FALSE(Machine().WasWin());
    EXPECT_EQ(log.Count(LogLevel::Error, "can't go after"), 1);  // pushed with safely false
    EXPECT_TRUE(fireworks.IsActiveSelf());
}

// Six rows cross the three interaction types with a trigger or a solid collider. For Collision on
// a solid gate the enemy is refused, the first visitor entry is recorded and the second ignored,
// leaving one "Visitor". For Collision on a trigger no contact counts, so the list stays empty and
// isObjectInside stays false.
TEST_F(InteractorsTest, TheInteractionTypeSelectsTheContacts) {
    using Type = Tarn::InteractionType;
    struct Case {
        Type type;
        bool trigger;  // the gate's collider; otherwise solid, and touched by collision
        bool interacts;
    };
    const Case cases[] = {
        {Type::Trigger, true, true},   {Type::Trigger, false, false}, {Type::Collision, true, false},
        {Type::Collision, false, true}, {Type::Both, true, true},     {Type::Both, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + (c.trigger ? " trigger" : " collision"));
        SceneObject& o = Volume("Gate", {0, 0, 10}, 1, c.trigger);
        auto* gate = o.Add<Gate>();
        gate->type = c.type;
        SceneObject& enemy = Mover("Enemy", {0, 0, -5});
        enemy.Add<Tarn::Enemy>();
        SceneObject& visitor = Mover("Visitor", {0, 0, -5});
        Enter(enemy, o);  // refused by CanInteract: it does not use up the gate
        Enter(visitor, o);
        Enter(visitor, o);
        EXPECT_EQ(gate->interactions, c.interacts ? std::vector<std::string>{"Visitor"} : std::vector<std::string>{});
        EXPECT_EQ(gate->isObjectInside, c.interacts);
        // The next row builds its gate and movers at the same places, so these have to be gone at
        // once.
        DestroyNow(&o);
        DestroyNow(&enemy);
        DestroyNow(&visitor);
    }
}

TEST_F(InteractorsTest, PlayerEntriesRaiseTheActionOnceOrEveryTimeAndSetTheTarget) {
    for (bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "every time");
        SceneObject& zone = Volume("Zone", {0, 0, 10}, 1);
        auto* action = zone.Add<Tarn::DoActionOnPlayerEnter>();
        action->_once = once;
        int raised = 0;
        // The listener captures a loop-local counter by reference; the zone is destroyed at the
        // end of the pass, before that counter goes out of scope.
        action->_action.runtime.Add(&zone, [&raised] { ++raised; });
        SceneObject& lamp = Make("Lamp");
        auto* activity = zone.Add<Tarn::SetActivityOnPlayerEnter>();
        activity->_target = &lamp;
        activity->_activityStateOnPlayerEnter = false;

        SceneObject& crate = Mover("Crate", {0, 0, -5});
        SceneObject& player = PlayerAt({0, 0, 0});
        Enter(crate, zone);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(lamp.IsActiveSelf());
        for (int entry = 1; entry <= 3; ++entry) {
            // Switched back on before an entry, since otherwise the second and third entries could
            // not show that the component acted.
            lamp.SetActive(true);
            Enter(player, zone);
            EXPECT_FALSE(lamp.IsActiveSelf()) << "entry " << entry;  // on every entry
        }
        // PlayerEntersCount follows the action rather than the physical entries: with _once set it
        // stays at 1 after three of them.
        EXPECT_EQ(raised, once ? 1 : 3);
        EXPECT_EQ(action->PlayerEntersCount(), once ? 1 : 3);
        DestroyNow(&zone);
        DestroyNow(&lamp);
        DestroyNow(&crate);
        DestroyNow(&player);
    }
}

TEST_F(InteractorsTest, ThePlayerRunsForwardUntilTheGameIsLost) {
    Machine().Push<Tarn::Core::RunningState>();
    SceneObject& runner = Make("Runner");
    runner.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    const Vec3 forward = runner.transform().forward();
    auto* movement = runner.Add<Tarn::PlayerMovement>();
    movement->_speed = 4;
    // At speed 4, eight frames of 1/32 s last 0.25 s and cover 1 unit; at half time scale the next
    // eight add 0.5, giving 1.5. The fraction is exact in binary, so the frame times add up
    // without rounding.
    constexpr double kFrame = 1.0 / 32;
    Frames(8, kFrame);
    EXPECT_LT(Vec3::Distance(runner.transform().position(), forward * 1.0f), 1e-5f);
    Time::SetScale(0.5f);
    Frames(8, kFrame);
    EXPECT_LT(Vec3::Distance(runner.transform().position(), forward * 1.5f), 1e-5f);

    Machine().Push<Tarn::Core::LoseState>();
    // A copy taken after the loss, so later movement cannot change it. The exact comparison at the
    // end then allows no drift, even after the component has been enabled again.
    const Vec3 stopped = runner.transform().position();
    Frames(8, kFrame);
    // Disabled and enabled again, it still stands.
    movement->SetEnabled(false);
    movement->SetEnabled(true);
    Frames(8, kFrame);
    EXPECT_EQ(runner.transform().position(), stopped);
}

// ---- the authoring check ----

TEST_F(InteractorsTest, TheCheckerReportsAKinematicBodyOnAnInteractorWhenAsked) {
    struct Case {
        const char* name;
        // Null writes no settings file, which exercises the default: the kinematic case is still
        // reported, so the check is on unless switched off.
        const char* settings;  // the CoreSettings resource of the content, or none
        bool kinematic;
        bool reported;
    };
    const Case cases[] = {
        {"kinematic, default settings", nullptr, true, true},
        {"kinematic, check on", R"({"$type": "Tarn.Utils.CoreSettings", "objectInteractorValidation": true})", true, true},
        {"kinematic, check off", R"({"$type": "Tarn.Utils.CoreSettings", "objectInteractorValidation": false})", true, false},
        {"dynamic", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps the settings file of one case out of the next.
        TestSupport::TempDir dir;
        dir.Write("build.json", R"({"scenes": ["Boot"]})");
        // The scene does not place the Track template, so a finding has to come from checking the
        // template file itself.
        dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "Empty"}]})");
        if (c.settings) dir.Write("Resources/CoreSettings.json", c.settings);
        // The same body goes on both children. Line also carries a Finish and Plain does not, so a
        // count of 1 shows that a kinematic body without an interactor is accepted.
        const std::string body = std::string(R"({"$type": "RigidBody", "isKinematic": )") + (c.kinematic ? "true" : "false") + "}";
        dir.Write("Templates/Track.json", R"({"name": "Track", "children": [
            {"name": "Line", "components": [{"$type": "Collider"}, )" + body + R"(, {"$type": "Tarn.Finish"}]},
            {"name": "Plain", "components": [)" + body + R"(]}]})");
        // The track's problems (a settings resource made this short has its own).
        std::vector<std::string> problems;
        std::string all;
        for (const auto& p : ContentLoader::Check(dir.str())) {
            all += p + "\n";
            if (p.find("Track.json") != std::string::npos) problems.push_back(p);
        }
        ASSERT_EQ(problems.size(), c.reported ? 1u : 0u) << all;
        if (c.reported) {
            EXPECT_NE(all.find("Track/Line:Tarn.Finish: the RigidBody is kinematic"), std::string::npos) << all;
        }
    }
    // Nothing changes at run time.
    SceneObject& line = Mover("Line", {0, 0, 0});
    // Mover's body is kinematic, and adding the Finish and stepping leaves it so: the content
    // check reports the rule, but the live object is not corrected.
    line.Add<Tarn::Finish>();
    Step();
    EXPECT_TRUE(line.Get<RigidBody>()->isKinematic());
}

}  // namespace
