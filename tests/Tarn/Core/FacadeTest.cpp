/*
 * Checks how game code reaches its shared services, settings and long-running work through one
 * facade. A service is searched for in the scene and remembered while it lives; some services are
 * created when missing, and the rest stay null until one exists. Scene loads and destroyed objects
 * must make the facade search again. Further tests cover the resolver, which holds one tween or
 * routine per id, the process-wide list of pausable members, and the shipped settings files. The
 * lazy creation depends on a flag in the core settings that the fixture provides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Routine.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tweening/Tweening.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Core/HapticSettings.h"
#include "Tarn/Core/Level.h"
#include "Tarn/Core/MainCameraMark.h"
#include "Tarn/Core/PausablesHub.h"
#include "Tarn/Core/PausablesMember.h"
#include "Tarn/Core/RoutineResolver.h"
#include "Tarn/Core/SceneLoader.h"
#include "Tarn/Core/UISettings.h"
#include "Tarn/Databases/GameProgressionDatabase.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/UI/BunchFlyingUIData.h"
#include "Tarn/UI/FlyingUISpawner.h"

using namespace Engine;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

class FacadeTest : public TarnTests::TarnTest {};

TEST_F(FacadeTest, LazyServicesAreCreatedOnceWhenMissing) {
    // The first access creates the object and the second must return the same one. The name shows
    // that it was made on demand and not found in the scene.
    auto* machine = Facade::_stateMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->sceneObject().name(), "GameStateMachine [created at runtime]");
    EXPECT_EQ(Facade::_stateMachine(), machine);
    auto* loader = Facade::_sceneLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->sceneObject().name(), "SceneLoader [created at runtime]");
    auto* resolver = Facade::_routineResolver();
    ASSERT_NE(resolver, nullptr);
    EXPECT_EQ(resolver->sceneObject().name(), "RoutineResolver [created at runtime]");
    // One object for each of the three services, so the repeated access above did not add a
    // fourth.
    EXPECT_EQ(scene().ObjectCount(), 3u);

    // Once gone, the next access creates a new one (or nothing, when creation is off).
    DestroyNow(&machine->sceneObject());
    // With creation off the answer must be null, which also shows that the destroyed machine is no
    // longer remembered.
    core->lazyRuntimeCreationEnabled = false;
    EXPECT_EQ(Facade::_stateMachine(), nullptr);
    core->lazyRuntimeCreationEnabled = true;
    auto* second = Facade::_stateMachine();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), Ptr<Tarn::Core::GameStateMachine>(machine).id());
}

TEST_F(FacadeTest, PlainServicesAreSearchedUntilFound) {
    // Asked twice on purpose: a failed search must not be remembered as the answer, or the service
    // added further down would never be found.
    EXPECT_EQ(Facade::_db(), nullptr);
    EXPECT_EQ(Facade::_db(), nullptr);
    EXPECT_EQ(Facade::_poolHub(), nullptr);
    EXPECT_EQ(Facade::_player(), nullptr);
    EXPECT_EQ(Facade::_flyingSpawner(), nullptr);
    EXPECT_EQ(Facade::_level(), nullptr);
    EXPECT_EQ(Facade::_mainCamera(), nullptr);
    // None of these is created on demand.
    EXPECT_EQ(scene().ObjectCount(), 0u);

    SceneObject& services = Make("Services");
    auto* db = services.Add<Tarn::Databases::GameProgressionDatabase>();
    auto* hub = services.Add<Tarn::PoolHub>();
    auto* player = Make("Player").Add<Tarn::Player>();
    auto* spawner = services.Add<Tarn::FlyingUISpawner>();
    // The same calls that gave null above find the services now, without any reset in between.
    EXPECT_EQ(Facade::_db(), db);
    EXPECT_EQ(Facade::_poolHub(), hub);
    EXPECT_EQ(Facade::_player(), player);
    EXPECT_EQ(Facade::_flyingSpawner(), spawner);

    // A cached service keeps answering while it lives, even if another one comes first now.
    auto* earlier = Make("Earlier").Add<Tarn::Databases::GameProgressionDatabase>();
    (void)earlier;
    EXPECT_EQ(Facade::_db(), db);
}

TEST_F(FacadeTest, TheMainCameraIsTheCameraOfTheMarkedObject) {
    // A camera without the mark does not count, even when it is the only one in the scene.
    SceneObject& plain = Make("Plain");
    plain.Add<Camera>();
    EXPECT_EQ(Facade::_mainCamera(), nullptr);
    SceneObject& marked = Make("Marked");
    marked.Add<Tarn::Utilities::MainCameraMark>();
    EXPECT_EQ(Facade::_mainCamera(), nullptr);  // a mark without a camera
    // Found as soon as the marked object has both parts, in whichever order they were added.
    auto* camera = marked.Add<Camera>();
    EXPECT_EQ(Facade::_mainCamera(), camera);
    DestroyNow(&marked);
    // The unmarked camera is still there, but it must not take the place of the destroyed one.
    EXPECT_EQ(Facade::_mainCamera(), nullptr);
}

TEST_F(FacadeTest, SettingsComeFromTheirAssets) {
    EXPECT_EQ(Facade::_coreData(), core);
    // Registered before the facade is asked for the first time, under the names by which the
    // settings are looked up.
    auto& gameplay = Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
    auto& haptic = Assets::Add<Tarn::Utilities::HapticSettings>("HapticSettings");
    EXPECT_EQ(Facade::_gameData(), &gameplay);
    EXPECT_EQ(Facade::_hapticData(), &haptic);
}

class FacadeSceneTest : public TarnTests::TarnTest {
protected:
    FacadeSceneTest() {
        // Both levels have the same content, so after the second load a stale answer can be told
        // from a fresh one only by its identity, not by its name or type.
        const char* scene = R"({"objects": [{"name": "Level", "components": [{"$type": "Tarn.Gameplay.Level"}]},
                                             {"name": "Db", "components": [{"$type": "Tarn.Databases.GameProgressionDatabase"}]}]})";
        dir.Write("Scenes/Level_1.json", scene);
        dir.Write("Scenes/Level_2.json", scene);
        dir.Write("build.json", R"({"scenes": ["Level_1", "Level_2"]})");
        // The order matters: the files are written first, then the content folder points to them,
        // and only then is the build list read again.
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
    }
    ~FacadeSceneTest() override {
        // Shuts the application down while the temporary folder still exists. The folder is a
        // member of this class and would otherwise go before the application, which the base class
        // holds.
        app.reset();
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
};

TEST_F(FacadeSceneTest, CachesAreSearchedAgainAfterASceneLoad) {
    Scenes::Load("Level_1");
    // The load has taken effect once this frame has run, so nothing is looked up before it.
    Frames(1);
    auto* level = Facade::_level();
    auto* db = Facade::_db();
    auto* machine = Facade::_stateMachine();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(db, nullptr);
    // Handles made while the objects live. They become null when the objects are destroyed, where
    // the plain pointers would tell nothing.
    Ptr<Tarn::Gameplay::Level> oldLevel(level);
    Ptr<Tarn::Core::GameStateMachine> oldMachine(machine);

    Scenes::Load("Level_2");
    Frames(1);
    EXPECT_EQ(scene().name(), "Level_2");
    EXPECT_EQ(oldLevel, nullptr);
    auto* newLevel = Facade::_level();
    ASSERT_NE(newLevel, nullptr);
    // Being non-null is not enough: the level has to belong to the scene that is loaded now.
    EXPECT_EQ(&newLevel->sceneObject().scene(), &scene());
    EXPECT_EQ(newLevel, scene().FindAllOf<Tarn::Gameplay::Level>().front());
    EXPECT_EQ(Facade::_db(), scene().FindAllOf<Tarn::Databases::GameProgressionDatabase>().front());
    // A machine created on demand belongs to the scene it was made in and goes with it. The next
    // access then makes a new one in the current scene.
    EXPECT_EQ(oldMachine, nullptr);
    EXPECT_EQ(&Facade::_stateMachine()->sceneObject().scene(), &scene());
}

// A routine that counts the frames it sees.
Routine CountFrames(int* frames) {
    // Never ends by itself, so it runs until it is stopped. The count goes up before the first
    // wait, which means starting the routine already counts one. The counter must outlive the
    // routine.
    for (;;) {
        ++*frames;
        co_await NextFrame();
    }
}

class ResolverTest : public TarnTests::TarnTest {
protected:
    // No resolver exists at this point, so asking the facade creates one. The host component
    // carries the value that the tweens change.
    void SetUp() override {
        resolver = Facade::_routineResolver();
        host = Make("Host").Add<Host>();
    }
    struct Host : Component {
        float value = 0;
    };
    // Goes from the current value to 10 in one second at an even rate, so any frame in between
    // gives a value above the start and below 10.
    Tweening::Tween Grow() { return Tweening::To(*host, host->value, 10.0f, 1.0f).SetEase(Tweening::Ease::Linear); }

    Tarn::RoutineResolver* resolver = nullptr;
    Host* host = nullptr;
};

TEST_F(ResolverTest, ATweenRunUnderATakenIdReplacesTheOldOne) {
    EXPECT_FALSE(resolver->IsTweenPlaying("grow"));
    // An id that was never used gives an inactive tween, which can be asked without a check first.
    EXPECT_FALSE(resolver->GetTween("grow").IsActive());
    // Endless loops, so only the resolver can end this tween; it cannot run out by itself before
    // it is replaced.
    Tweening::Tween first = Grow().SetLoops(-1);
    // Paused first, to show that Run is what sets the tween going.
    first.Pause();
    resolver->Run(first, "grow");
    EXPECT_TRUE(resolver->IsTweenPlaying("grow"));
    Frames(6);
    const float reached = host->value;
    EXPECT_GT(reached, 0);

    Tweening::Tween second = Grow();
    resolver->Run(second, "grow");
    EXPECT_FALSE(first.IsActive());
    // Completing the old tween would have set the value to 10. It must stay where the last frame
    // left it.
    EXPECT_NEAR(host->value, reached, 1e-6f);  // killed, not completed
    EXPECT_EQ(resolver->GetTween("grow"), second);
    EXPECT_TRUE(resolver->IsTweenPlaying("grow"));

    // Running the tween held already keeps it going.
    resolver->Run(second, "grow");
    // The rule that a new tween ends the one held must not apply when both are the same, or the
    // tween would end itself.
    EXPECT_TRUE(second.IsActive());

    resolver->StopTween("grow");
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(resolver->IsTweenPlaying("grow"));
    EXPECT_EQ(resolver->GetTween("grow"), second);  // the entry stays
    // An id without an entry must be accepted quietly.
    resolver->StopTween("never used");
}

TEST_F(ResolverTest, ARoutineRunUnderATakenIdStopsTheOldOne) {
    int a = 0, b = 0;
    // The routine is started here and only handed to Run, which files it under the id and stops
    // whichever was there before.
    RoutineHandle first = resolver->StartRoutine(CountFrames(&a));
    resolver->Run(first, "count");
    RoutineHandle second = resolver->StartRoutine(CountFrames(&b));
    resolver->Run(second, "count");
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(resolver->GetRoutine("count"), second);
    Frames(3);
    // The first routine counted once when it was started and was stopped before any frame ran. The
    // second counted once at its start and once in each of the three frames, which makes 4.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 4);
    resolver->StopRoutine("count");
    EXPECT_FALSE(second.IsRunning());
    // As with tweens, stopping keeps the handle under its id, while an id never used gives an
    // empty one.
    EXPECT_EQ(resolver->GetRoutine("count"), second);
    EXPECT_FALSE(resolver->GetRoutine("other"));
}

TEST_F(FacadeTest, PausableMembersRegisterWithALazyHub) {
    // The list is process-wide: earlier tests may have left entries, live or not.
    const auto& pausables = Tarn::Core::PausablesHub::Pausables();
    // Counts taken before anything is added, so the checks below are relative to them and do not
    // depend on which tests ran earlier.
    const size_t before = pausables.size();
    const size_t liveBefore = size_t(std::count_if(pausables.begin(), pausables.end(), [](auto& p) { return bool(p); }));
    auto* member = Make("Member").Add<Tarn::Core::PausablesMember>();
    Make("Second").Add<Tarn::Core::PausablesMember>();
    auto hubs = scene().FindAllOf<Tarn::Core::PausablesHub>();
    // Two members share one hub: the first brings it into being and the second has to find it.
    ASSERT_EQ(hubs.size(), 1u);
    EXPECT_EQ(hubs[0]->sceneObject().name(), "PausablesHub [created at runtime]");
    ASSERT_EQ(Tarn::Core::PausablesHub::Pausables().size(), before + 2);
    // New members go to the end, so the first one added sits at the old size.
    EXPECT_EQ(Tarn::Core::PausablesHub::Pausables()[before].Get(), member);

    // The hub listens to the base state type, which no push has.
    auto* machine = Facade::_stateMachine();
    // Subscribers are kept by exact type. Pushing RunningState or PauseState therefore does not
    // reach a listener for GameState.
    EXPECT_EQ(machine->SubscriberCount<Tarn::Core::GameState>(), 1u);
    machine->Push<Tarn::Core::RunningState>();
    DestroyNow(&member->sceneObject());
    machine->Push<Tarn::Core::PauseState>();
    // The destroyed member still has its entry, since neither its destruction nor the push clears
    // the list.
    EXPECT_EQ(Tarn::Core::PausablesHub::Pausables().size(), before + 2);
    hubs[0]->UpdatePausablesActivityAccordingToState();
    // The direct call drops the dead entries, those left by earlier tests included. What remains
    // is the earlier live ones and the second member.
    EXPECT_EQ(pausables.size(), liveBefore + 1);
    EXPECT_EQ(pausables.back().Get(), scene().FindAllOf<Tarn::Core::PausablesMember>().front());
}

// The authored settings hold the construction defaults of their types.
TEST_F(FacadeTest, AuthoredSettingsHoldTheConstructionDefaults) {
    // Lets go of the settings the fixture registered, so that the instances below are read from
    // the shipped files.
    Assets::UnloadAll();
    Assets::SetContentFolder(std::string(TARN_SOURCE_DIR) + "/content");
    // Writes both objects out in content form and compares the result, so a field added to a type
    // later is covered without a change here. The null check leaves only this lambda, not the
    // test.
    auto same = [](const Object* loaded, const Object& fresh) {
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(ContentLoader::WriteObject(*loaded, nullptr), ContentLoader::WriteObject(fresh, nullptr));
    };
    // The coin bunch and the flight tuning are authored away from their defaults (they have none
    // worth shipping): the bunch data must be set, the flights must take time.
    auto* core = Tarn::Utils::CoreSettings::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_NE(core->defaultBunchData, nullptr);
    EXPECT_GT(core->flyingUISettings.animationsDuration, 0);
    // A short pause before the next level loads lets the finish effects be seen.
    EXPECT_GT(core->nextLevelLoadDelay, 0);
    EXPECT_LE(core->nextLevelLoadDelay, 1);
    auto freshCore = std::make_unique<Tarn::Utils::CoreSettings>();
    // Fields that are meant to differ are copied into the fresh object first. The comparison then
    // covers the remaining fields, which must still hold their defaults.
    freshCore->nextLevelLoadDelay = core->nextLevelLoadDelay;
    freshCore->defaultBunchData = core->defaultBunchData;
    freshCore->flyingUISettings = core->flyingUISettings;
    same(core, *freshCore);
    same(Tarn::UI::UISettings::Instance(), *std::make_unique<Tarn::UI::UISettings>());
    // The vibration strengths are authored (all zero would never vibrate): each one stronger and
    // longer than the one below it, within the platform's amplitude scale (1 to 255).
    const auto* haptic = Tarn::Utilities::HapticSettings::Instance();
    ASSERT_NE(haptic, nullptr);
    EXPECT_GT(haptic->lightDuration, 0);
    EXPECT_GT(haptic->lightAmplitude, 0);
    EXPECT_GT(haptic->mediumDuration, haptic->lightDuration);
    EXPECT_GT(haptic->mediumAmplitude, haptic->lightAmplitude);
    EXPECT_GT(haptic->heavyDuration, haptic->mediumDuration);
    EXPECT_GT(haptic->heavyAmplitude, haptic->mediumAmplitude);
    EXPECT_LE(haptic->heavyAmplitude, 255);
    // Authored away from their defaults: the level list, and the grey death, whose zero defaults
    // would take corpses away at once.
    auto* gameplay = Tarn::Gameplay::GameplaySettings::Instance();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_GE(gameplay->levels.size(), 2u);
    // Each entry of the list must refer to a level that is really there; the size alone would also
    // accept empty entries.
    for (const auto& level : gameplay->levels) EXPECT_TRUE(level);
    EXPECT_GT(gameplay->grayDeathDuration, 0);
    EXPECT_GT(gameplay->grayCorpseLifetime, 0);
    EXPECT_GT(gameplay->grayDeathColor.a, 0);
    auto fresh = std::make_unique<Tarn::Gameplay::GameplaySettings>();
    fresh->levels = gameplay->levels;
    fresh->grayDeathColor = gameplay->grayDeathColor;
    fresh->grayDeathDuration = gameplay->grayDeathDuration;
    fresh->grayCorpseLifetime = gameplay->grayCorpseLifetime;
    same(gameplay, *fresh);
    Assets::SetContentFolder("");
}

// Needs no application or scene, as the flags are worked out from the mode alone.
TEST(ToolsSettingsTest, ImporterFlagsFollowTheMode) {
    using Tarn::Utils::ModelImporterMode;
    struct Case {
        ModelImporterMode mode;
        // On says whether the importer runs at all. The other two can only hold when it does, so
        // Off expects all three to be false.
        bool on, animations, avatars;
    };
    const Case cases[] = {
        {ModelImporterMode::Off, false, false, false},
        {ModelImporterMode::Human, true, true, true},
        {ModelImporterMode::NotAnimatedModel, true, false, false},
        {ModelImporterMode::AnimatedModel, true, true, false},
        {ModelImporterMode::AnimatedModelWithAvatar, true, true, true},
    };
    for (const Case& c : cases) {
        // A new object for each case, so nothing carries over from the mode before.
        Tarn::Utils::ToolsSettings tools;
        tools.importerMode = c.mode;
        EXPECT_EQ(tools.IsImporterOn(), c.on) << int(c.mode);
        EXPECT_EQ(tools.IsImporterSupportsAnimations(), c.animations) << int(c.mode);
        EXPECT_EQ(tools.IsImporterSupportsAvatars(), c.avatars) << int(c.mode);
    }
}

}  // namespace
