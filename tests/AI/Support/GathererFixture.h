/*
 * Builds the gatherers' world piece by piece and gives tests the means to run it and look into it.
 * Piles, the stockpile and gatherers are created inactive, given their components and fields, and
 * only then activated, so that they start up complete. A test lays the island first, adds the
 * pieces it needs, steps frames with RunUntil, and reads the outcome through the state and
 * component helpers. Leaving out a piece, such as the dropper or the stockpile, is how the failure
 * cases are set up.
 */
#pragma once
#include <string>
#include <typeinfo>

#include "AI/Beasts/Beast.h"
#include "AI/Beasts/EnemyDetector.h"
#include "AI/Beasts/Flee.h"
#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/GatheredText.h"
#include "AI/Gatherers/Gatherer.h"
#include "AI/Gatherers/HarvestResource.h"
#include "AI/Gatherers/MoveToSelectedResource.h"
#include "AI/Gatherers/PlaceResourcesInStockpile.h"
#include "AI/Gatherers/ReturnToStockpile.h"
#include "AI/Gatherers/SearchForResource.h"
#include "AI/Gatherers/StockPile.h"
#include "AI/Gatherers/WoodDropper.h"
#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavSurface.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/WorldText.h"
#include "Support/EngineFixture.h"

namespace AITests {

// A flat island with its navigation mesh, and the pieces of the gatherers' world assembled in
// code the way the demo scenes author them. Frames of 1/60 s.
class GathererTest : public TestSupport::EngineTest {
protected:
    static constexpr double kDt = 1.0 / 60;

    // The shipped animation controller of the gatherers and the stockpile.
    GathererTest() {
        // A fixed seed makes the random choices the same in every run.
        Engine::Random::Seed(7);
        Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        animations = Engine::Assets::Load<Engine::AnimationControllerAsset>("Anim_Gatherer");
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_NE(animations, nullptr);
    }
    ~GathererTest() override {
        // The application goes first, so its objects are torn down while the content folder is
        // still set.
        app.reset();
        Engine::Assets::SetContentFolder("");
    }

    Engine::NavSurface& Island(float size = 30) {
        auto* surface = Make("Island").Add<Engine::NavSurface>();
        // The box is 1 high and centred at y = -0.5, so its top is the ground at y = 0. A size of
        // 40 reaches from -20 to 20 on x and z.
        surface->extraGeometry().AddBox({0, -0.5f, 0}, {size, 1, size});
        EXPECT_TRUE(surface->Build());
        return *surface;
    }

    GatherableResource& Pile(Engine::Vec3 position, int total = 20, const std::string& name = "Pile") {
        Engine::SceneObject& o = Make(name, nullptr, false);
        o.transform().SetPosition(position);
        // Set before activation, so the pile starts up with this total and not the component's
        // default.
        o.Add<GatherableResource>()->_totalAvailable = total;
        o.SetActive(true);
        return *o.Get<GatherableResource>();
    }

    StockPile& Stock(Engine::Vec3 position) {
        Engine::SceneObject& label = Make("StockLabel");
        // Kept in the fixture so tests can read the label; a second call would replace it with the
        // newer one.
        stockText = label.Add<Engine::UiText>();
        Engine::SceneObject& o = Make("StockPile", nullptr, false);
        o.transform().SetPosition(position);
        o.Add<Engine::AnimationController>()->SetController(animations);
        auto* stock = o.Add<StockPile>();
        stock->_stockpileText = stockText;
        o.SetActive(true);
        return *stock;
    }

    // The scene's dropper over a pile template of `total` in the template store.
    WoodDropper& Dropper(int total = 20) {
        // The pile is made in the template store and not in the scene, so searches and pile counts
        // do not find it.
        Engine::SceneObject& pile = Engine::Templates::Store().Create("DroppedPile");
        pile.Add<GatherableResource>()->_totalAvailable = total;
        auto* dropper = Make("Dropper").Add<WoodDropper>();
        dropper->_templateObject = pile.Get<GatherableResource>();
        return *dropper;
    }

    // A gatherer with its agent (off until a state needs it), animation, flee effect and load
    // label; with `sensing`, the kinematic body and trigger volume that let it sense beasts.
    Gatherer& MakeGatherer(Engine::Vec3 position, bool sensing = false, const std::string& name = "Gatherer") {
        // Inactive until all is added: the gatherer must find its agent, animation and children
        // when it starts.
        Engine::SceneObject& o = Make(name, nullptr, false);
        o.transform().SetPosition(position);
        o.Add<Engine::NavAgent>()->SetEnabled(false);
        o.Add<Engine::AnimationController>()->SetController(animations);
        if (sensing) {
            o.Add<Engine::RigidBody>()->SetKinematic(true);
            auto* volume = o.Add<Engine::Collider>();
            // A sphere of radius 2 centred 1 above the feet. FleeTest repeats both numbers to work
            // out when a beast leaves it.
            volume->MakeSphere(2, {0, 1, 0});
            volume->SetTrigger(true);
        }
        Engine::SceneObject& fx = Make("FleeEffect", &o.transform());
        // Off at the start, so a playing effect proves that the flee started it.
        fx.Add<Engine::ParticleEffect>()->playOnStart = false;
        Engine::SceneObject& label = Make("Load", &o.transform());
        label.Add<Engine::WorldText>();
        label.Add<GatheredText>();
        auto* g = o.Add<Gatherer>();
        o.SetActive(true);
        return *g;
    }

    // Compares the exact class, so a state derived from S does not match. With no current state
    // the answer is false.
    template <class S>
    static bool In(const Gatherer& g) {
        const AIState* s = g._stateMachine->CurrentState();
        return s && typeid(*s) == typeid(S);
    }
    // Names the current state for readable comparisons: "none" when there is none, "other" for a
    // class not listed here. A new gatherer state needs its own line, or tests will see "other".
    static std::string StateOf(const Gatherer& g) {
        const AIState* s = g._stateMachine->CurrentState();
        if (!s) return "none";
        if (typeid(*s) == typeid(SearchForResource)) return "search";
        if (typeid(*s) == typeid(MoveToSelectedResource)) return "move";
        if (typeid(*s) == typeid(HarvestResource)) return "harvest";
        if (typeid(*s) == typeid(ReturnToStockpile)) return "return";
        if (typeid(*s) == typeid(PlaceResourcesInStockpile)) return "place";
        if (typeid(*s) == typeid(Flee)) return "flee";
        return "other";
    }
    static Engine::NavAgent& AgentOf(const Gatherer& g) { return *g.Get<Engine::NavAgent>(); }
    static Engine::AnimationController& AnimatorOf(const Engine::Component& c) { return *c.Get<Engine::AnimationController>(); }

    // Runs frames until `done` holds after one, at most `maxFrames`; the frames run, or -1.
    template <class F>
    int RunUntil(F done, int maxFrames = 3600) {
        for (int i = 1; i <= maxFrames; ++i) {
            app->Tick(kDt);
            if (done()) return i;
        }
        return -1;
    }

    // Null until Stock has been called.
    Engine::UiText* stockText = nullptr;
    Engine::AnimationControllerAsset* animations = nullptr;
};

}  // namespace AITests
