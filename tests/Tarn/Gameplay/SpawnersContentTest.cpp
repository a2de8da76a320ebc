/*
 * Loads a small level written as JSON templates and checks that its components arrive with the
 * values and references the content gives them. The Field template is fetched, instantiated and
 * run for one frame; then the components are read from the copy, and the trigger is fired to spawn
 * a Rock.
 */
#include <gtest/gtest.h>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Physics/RigidBody.h"
#include "Support/ContentFixture.h"
#include "Tarn/Gameplay/ArraySpawner.h"
#include "Tarn/Gameplay/RandomForcesApplier.h"
#include "Tarn/Gameplay/SmartDebris.h"
#include "Tarn/Gameplay/SpawnTrigger.h"
#include "Tarn/Gameplay/TemplateSpawner.h"
#include "Tarn/Support/GameplayFixture.h"

using namespace Engine;

namespace {

using SpawnersContentTest = TestSupport::WithContent<TarnTests::GameplayTest>;

TEST_F(SpawnersContentTest, ALevelDesignerPlacesTheKitInContent) {
    Content({{"Templates/Rock.json", R"({"name": "Rock"})"},
             {"Templates/Field.json", R"({
               "name": "Field",
               "children": [
                 {"name": "Spawner", "components": [
                   {"$type": "Tarn.TemplateSpawner", "_templateObjects": [{"template": "Rock"}]},
                   {"$type": "Tarn.Gameplay.SpawnTrigger"}]},
                 {"name": "Crate", "components": [
                   {"$type": "RigidBody", "useGravity": false},
                   {"$type": "Tarn.Gameplay.RandomForcesApplier", "_forceRange": 4, "__torqueAxes": [0, 0, 0]}]},
                 {"name": "Grid", "components": [{"$type": "Tarn.ArraySpawner", "_autoCountMode": "XZ", "_step": 2}]},
                 {"name": "Wall", "components": [
                   {"$type": "Tarn.SmartDebris", "_debrisFolder": "Wall/Debris", "_colliderType": "Sphere",
                    "_debrisLifetime": [4, 5]}],
                  "children": [{"name": "Debris"}]}]})"}});
    SceneObject* authored = Templates::Get("Field");
    // On failure the first log message is shown as the reason; the empty test keeps front() from
    // being called on an empty list.
    ASSERT_NE(authored, nullptr) << (log.Entries().empty() ? "" : log.Entries().front().message);
    SceneObject& field = Instantiate(*authored);
    Frames(1);

    auto* trigger = field.transform().Find("Spawner")->sceneObject().Get<Tarn::Gameplay::SpawnTrigger>();
    SceneObject* rock = trigger->Trigger();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->name(), "Rock");

    auto* forces = field.transform().Find("Crate")->sceneObject().Get<Tarn::Gameplay::RandomForcesApplier>();
    // The content writes this key with two underscores, so a zero mask shows that the registered
    // name was matched. _forceAxes is not in the content and keeps its default of ones.
    EXPECT_EQ(forces->_torqueAxes, Vec3{});
    EXPECT_EQ(forces->_forceAxes, (Vec3{1, 1, 1}));
    EXPECT_EQ(field.transform().Find("Grid")->sceneObject().Get<Tarn::ArraySpawner>()->_autoCountMode,
              Tarn::AutoCountMode::XZ);

    SceneObject& wall = field.transform().Find("Wall")->sceneObject();
    auto* debris = wall.Get<Tarn::SmartDebris>();
    // Content gives the folder as the path "Wall/Debris". The reference must lead to the child of
    // this instance, not to the one in the authored template.
    EXPECT_EQ(debris->_debrisFolder.Get(), wall.transform().Find("Debris"));
    EXPECT_EQ(debris->_colliderType, Tarn::ColliderType::Sphere);
    EXPECT_EQ(debris->_debrisLifetime, (Vec2{4, 5}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

}  // namespace
