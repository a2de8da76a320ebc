/*
 * Checks the components that randomise an object when it starts: its place, turn, scale, body
 * forces, active child or material. Each test builds objects through the fixture, sets the
 * component's fields, runs frames or a physics step and reads the result back from the transform,
 * body, children or renderer. As the values are drawn at random, the checks are mostly ranges,
 * masked axes and membership in a list. Error paths are read from the fixture's log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <set>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Tarn/Gameplay/RandomChildrenSwitcher.h"
#include "Tarn/Gameplay/RandomForcesApplier.h"
#include "Tarn/Gameplay/RandomMaterialApplier.h"
#include "Tarn/Gameplay/RandomRotationApplier.h"
#include "Tarn/Gameplay/RandomScaleApplier.h"
#include "Tarn/Gameplay/RandomSwiftApplier.h"
#include "Tarn/Support/GameplayFixture.h"
#include "Tarn/Utilities/EnumerableSugar.h"

using namespace Engine;
using Tarn::Utilities::EnumerableSugar;

namespace {

class RandomisersTest : public TarnTests::GameplayTest {
protected:
    // gtest makes a new fixture object for each test, so the seed is set again each time and the
    // draws do not hang on which tests ran before.
    RandomisersTest() { Random::Seed(47); }
    static InputScript& script() { return InputScript::Get(); }
};

TEST_F(RandomisersTest, ShiftAndTurnStayWithinTheAmplitudeAndKeepMaskedAxes) {
    for (int round = 0; round < 20; ++round) {
        SceneObject& shifted = Make("Shifted");
        shifted.transform().SetPosition({5, 5, 5});
        auto* swift = shifted.Add<Tarn::Gameplay::RandomSwiftApplier>();
        swift->_amplitude = 2;
        // With amplitude 2 and this mask, x and z must land between 3 and 7 while y is multiplied
        // away and stays exactly 5.
        swift->_axes = {1, 0, 1};

        SceneObject& turned = Make("Turned");
        auto* rotation = turned.Add<Tarn::Gameplay::RandomRotationApplier>();
        rotation->_amplitude = 30;
        rotation->_axes = {0, 1, 0};
        Frames(1);

        const Vec3 p = shifted.transform().position();
        EXPECT_EQ(p.y, 5.0f);
        EXPECT_LE(std::fabs(p.x - 5), 2.0f);
        EXPECT_LE(std::fabs(p.z - 5), 2.0f);
        // An object that never moved would pass the range checks above, so this one demands a real
        // shift.
        EXPECT_NE(p, (Vec3{5, 5, 5}));

        // A turn about the up axis only: forward stays level, within 30 degrees of where it was.
        const Vec3 forward = turned.transform().forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
        // For a level unit vector, z is the cosine of the turn, so at most 30 degrees either way
        // leaves it at about 0.866 or more.
        EXPECT_GE(forward.z, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-5f);
        EXPECT_NE(forward, Vec3::Forward());
        Destroy(&shifted);
        Destroy(&turned);
        Frames(1);
    }
}

TEST_F(RandomisersTest, ScaleIsRelativeToTheAuthoredScaleOrAbsolute) {
    struct Case {
        Vec2 range;
        bool relative;
        Vec3 low, high;
    };
    // The authored scale is {1, 2, 3}. A factor of 2 gives {2, 4, 6} when relative and {2, 2, 2}
    // when absolute; in the last row 0.5 to 1.5 becomes 1 to 3 on y and 1.5 to 4.5 on z.
    const Case cases[] = {
        {{2, 2}, true, {2, 4, 6}, {2, 4, 6}},
        {{2, 2}, false, {2, 2, 2}, {2, 2, 2}},
        {{3, 1}, false, {1, 1, 1}, {3, 3, 3}},  // written high to low
        {{0.5f, 1.5f}, true, {0.5f, 1, 1.5f}, {1.5f, 3, 4.5f}},
    };
    for (const Case& c : cases) {
        SceneObject& o = Make("Scaled");
        o.transform().SetLocalScale({1, 2, 3});
        auto* scale = o.Add<Tarn::Gameplay::RandomScaleApplier>();
        scale->_scaleRange = c.range;
        scale->_isRelative = c.relative;
        Frames(1);
        const Vec3 s = o.transform().localScale();
        // Only x is held against the range; the ratio checks below tie y and z to it, so their
        // limits follow.
        EXPECT_GE(s.x, c.low.x);
        EXPECT_LE(s.x, c.high.x);
        // Uniform: one factor for all three axes.
        EXPECT_FLOAT_EQ(s.y / (c.relative ? 2.0f : 1.0f), s.x);
        EXPECT_FLOAT_EQ(s.z / (c.relative ? 3.0f : 1.0f), s.x);
        Frames(3);
        EXPECT_EQ(o.transform().localScale(), s) << "applied once";
        Destroy(&o);
        Frames(1);
    }
}

TEST_F(RandomisersTest, ForcesPushAndSpinWithinRangeOnTheUnmaskedAxes) {
    // Built inactive, so that collider, body and fields are all in place before SetActive lets the
    // applier start.
    SceneObject& o = Make("Pushed", nullptr, false);
    o.Add<Collider>()->MakeSphere(0.5f);
    auto* body = o.Add<RigidBody>();
    // Gravity would add its own speed on y, and the masked axis is expected to be exactly 0.
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    auto* forces = o.Add<Tarn::Gameplay::RandomForcesApplier>();
    forces->_forceRange = 5;
    forces->_forceAxes = {1, 0, 1};
    forces->_torqueRange = 3;
    forces->_torqueAxes = {0, 0, 0};
    o.SetActive(true);
    Step();
    const Vec3 v = body->velocity();
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_LE(std::fabs(v.x), 5.0f + 1e-4f);
    EXPECT_LE(std::fabs(v.z), 5.0f + 1e-4f);
    EXPECT_GT(std::fabs(v.x) + std::fabs(v.z), 0.0f);
    EXPECT_EQ(body->angularVelocity(), Vec3{}) << "torque mask 0";

    // The content spells the torque mask with two underscores.
    const TypeInfo& type = TypeInfo::Of<Tarn::Gameplay::RandomForcesApplier>();
    std::vector<std::string> names;
    for (const FieldInfo& f : type.fields()) names.push_back(f.name);
    // The whole list is compared, so a renamed, added or reordered field fails here too. The C++
    // member itself is spelled _torqueAxes.
    EXPECT_EQ(names, (std::vector<std::string>{"_forceRange", "_forceAxes", "_torqueRange", "__torqueAxes"}));
}

TEST_F(RandomisersTest, MissingBodyOrRendererIsOneErrorNamingTheObject) {
    Make("Bodiless").Add<Tarn::Gameplay::RandomForcesApplier>();
    auto* material = Make("Viewless").Add<Tarn::RandomMaterialApplier>();
    // The list is filled so that the absent renderer is the only thing wrong with this object.
    material->_materials.emplace_back(&Assets::Add<Material>("Red"));
    Frames(1);
    // The key asks for another pick; the total of two errors below holds only if that logs nothing
    // more for "Viewless".
    script().KeyDown(Key::F).Wait().KeyUp(Key::F);
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bodiless"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Viewless"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(RandomisersTest, ChildrenSwitcherKeepsOneRandomChildAndStoresIt) {
    std::set<std::string> picked;
    for (int round = 0; round < 12; ++round) {
        SceneObject& parent = Make("Parent");
        std::vector<SceneObject*> children;
        // Children 0 and 2 start active, 1 and 3 inactive, so the switcher has to turn children
        // off and, when it draws an inactive one, turn that one on.
        for (int i = 0; i < 4; ++i) children.push_back(&Make(std::to_string(i), &parent.transform(), i % 2 == 0));
        auto* switcher = parent.Add<Tarn::RandomChildrenSwitcher>();
        Frames(1);
        int active = 0;
        for (SceneObject* c : children) active += c->IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        ASSERT_TRUE(switcher->ActiveChild);
        EXPECT_TRUE(switcher->ActiveChild->sceneObject().IsActiveSelf());
        picked.insert(switcher->ActiveChild->sceneObject().name());
        Destroy(&parent);
        Frames(1);
    }
    // Keeping the same child in all twelve rounds would pass the checks in the loop, so at least
    // two different names are needed.
    EXPECT_GT(picked.size(), 1u);

    Make("Childless").Add<Tarn::RandomChildrenSwitcher>();
    Frames(1);
    EXPECT_TRUE(log.Contains(EnumerableSugar::kEmptyListMessage));
}

TEST_F(RandomisersTest, MaterialIsPickedOnTheFirstFrameAndAgainOnF) {
    std::vector<Material*> materials = {&Assets::Add<Material>("A"), &Assets::Add<Material>("B"),
                                        &Assets::Add<Material>("C")};
    SceneObject& o = Make("Crate");
    auto* view = o.Add<MeshView>();
    auto* applier = o.Add<Tarn::RandomMaterialApplier>();
    for (Material* m : materials) applier->_materials.emplace_back(m);
    Frames(1);
    Material* first = view->sharedMaterial();
    ASSERT_NE(std::find(materials.begin(), materials.end(), first), materials.end());
    Frames(5);
    EXPECT_EQ(view->sharedMaterial(), first) << "only on F";

    bool changed = false;
    // A press may draw the material already in use, so up to 20 presses are tried, ending at the
    // first change.
    for (int press = 0; press < 20 && !changed; ++press) {
        script().KeyDown(Key::F).Wait().KeyUp(Key::F);
        Frames(3);
        ASSERT_NE(std::find(materials.begin(), materials.end(), view->sharedMaterial()), materials.end());
        changed = view->sharedMaterial() != first;
    }
    EXPECT_TRUE(changed);

    SceneObject& bare = Make("Bare");
    auto* bareView = bare.Add<MeshView>();
    bare.Add<Tarn::RandomMaterialApplier>();
    Frames(1);
    EXPECT_TRUE(log.Contains(EnumerableSugar::kEmptyArrayMessage));
    // With nothing to pick from, the message is logged and the renderer still has no material.
    EXPECT_EQ(bareView->sharedMaterial(), nullptr);
}

}  // namespace
