/*
 * Tests how a view chooses between a shared material and a copy of its own. SetUp gives views a
 * and b the same shared material, so a change that leaks through one view shows up in the other.
 * Reads leave the shared material in place, while a SetColor through the view, or a call to
 * material(), works on an instance that belongs to that view. The later tests follow the instance
 * through replacement of the material, separate slots, destruction of the view and unloading of
 * the assets.
 */
#include <gtest/gtest.h>

#include "Engine/Content/Assets.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/SpriteView.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

class MaterialTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        shared = &Assets::Add<Material>(Name("UnitBlue"));
        shared->color = {0, 0, 1, 1};
        shared->colors = {{"_RimColor", {0.5f, 0.5f, 0.5f, 1}}};
        red = &Assets::Add<Material>(Name("UnitRed"));
        red->color = {1, 0, 0, 1};
        a = Make("A").Add<MeshView>();
        b = Make("B").Add<MeshView>();
        a->SetMaterial(shared);
        b->SetMaterial(shared);
    }
    // The counter is static, so it runs on across calls and across tests in one process: the first
    // SetUp yields UnitBlue1 and UnitRed2, the next UnitBlue3 and UnitRed4. No two materials are
    // added under one name.
    static std::string Name(const char* stem) {
        static int n = 0;
        return std::string(stem) + std::to_string(++n);
    }
    Material* shared = nullptr;
    Material* red = nullptr;
    MeshView* a = nullptr;
    MeshView* b = nullptr;
};

TEST_F(MaterialTest, ReadingUsesTheSharedMaterialAndWritingMakesAnInstance) {
    EXPECT_EQ(a->GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(a->GetColor("_RimColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->DrawMaterial(), shared);

    a->SetColor("_EmissionColor", Color::White());
    ASSERT_TRUE(a->HasOwnMaterial());
    EXPECT_NE(a->DrawMaterial(), shared);
    EXPECT_EQ(a->GetColor("_EmissionColor"), Color::White());
    EXPECT_EQ(a->DrawMaterial()->color, Color(0, 0, 1, 1));  // the rest was copied
    EXPECT_EQ(a->DrawMaterial()->GetColor("_RimColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(a->DrawMaterial()->name(), shared->name() + " (Instance)");
    // The shared material and the other view are untouched.
    EXPECT_EQ(shared->emissionColor, Color::Black());
    EXPECT_EQ(b->GetColor("_EmissionColor"), Color::Black());
    EXPECT_FALSE(b->HasOwnMaterial());
    EXPECT_EQ(a->sharedMaterial(), shared);

    // The instance is made once.
    Material* own = &a->material();
    a->SetColor("_Color", Color::Gray());
    EXPECT_EQ(&a->material(), own);
    EXPECT_EQ(own->color, Color::Gray());
}

TEST_F(MaterialTest, SettingAMaterialDropsTheInstanceAndTheNextWriteCopiesTheNewOne) {
    a->SetColor("_EmissionColor", Color::White());
    a->SetMaterial(red);  // the enemy material given on creation
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(a->DrawMaterial(), red);
    a->SetColor("_EmissionColor", Color::White());  // hit flash
    EXPECT_EQ(a->DrawMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(red->emissionColor, Color::Black());
}

TEST_F(MaterialTest, NamedPropertiesAliasTheMainAndEmissionColours) {
    Material m;
    EXPECT_TRUE(m.HasColor("_Color"));
    EXPECT_TRUE(m.HasColor("_EmissionColor"));
    EXPECT_FALSE(m.HasColor("_Tint"));
    EXPECT_EQ(m.GetColor("_Tint"), Color::Black());
    m.SetColor("_Tint", Color::Green());
    // The second write replaces the value stored under the same name, which is why the list below
    // holds one entry and not two.
    m.SetColor("_Tint", Color::Yellow());
    ASSERT_EQ(m.colors.size(), 1u);
    EXPECT_EQ(m.GetColor("_Tint"), Color::Yellow());
    m.SetColor("_Color", Color::Red());
    m.SetColor("_EmissionColor", Color::Blue());
    EXPECT_EQ(m.color, Color::Red());
    EXPECT_EQ(m.emissionColor, Color::Blue());
}

TEST_F(MaterialTest, ViewsWithoutAMaterialGetADefaultInstanceAndSlotsAreChecked) {
    auto* bare = Make("Bare").Add<SpriteView>();
    EXPECT_EQ(bare->DrawMaterial(), nullptr);
    EXPECT_EQ(bare->GetColor("_Color"), Color::White());
    bare->SetColor("_EmissionColor", Color::Red());
    EXPECT_EQ(bare->material().color, Color::White());
    EXPECT_EQ(bare->material().emissionColor, Color::Red());
    EXPECT_THROW(bare->MaterialAt(1), IndexError);

    a->SetMaterials({shared, red});
    EXPECT_EQ(a->MaterialCount(), 2u);
    // The last argument is the slot. Only slot 1 gets an instance, copied from red, so its main
    // colour stays (1, 0, 0, 1).
    a->SetColor("_EmissionColor", Color::White(), 1);
    EXPECT_FALSE(a->HasOwnMaterial(0));
    EXPECT_TRUE(a->HasOwnMaterial(1));
    EXPECT_EQ(a->DrawMaterial(1)->color, Color(1, 0, 0, 1));
}

TEST_F(MaterialTest, InstancesDieWithTheirView) {
    // A Ptr compares equal to null once its target is destroyed, so it can watch the instance
    // across the death of the view, where a raw pointer would dangle.
    Ptr<Material> own = &a->material();
    ASSERT_TRUE(own != nullptr);
    Application::Current().DestroyImmediately(a->sceneObject());
    Frames(1);
    EXPECT_TRUE(own == nullptr);
    EXPECT_TRUE(Ptr<Material>(shared) != nullptr);
}

TEST_F(MaterialTest, ADestroyedSharedMaterialReadsAsNone) {
    // From here on shared points at a destroyed object, so the test asks only the view and does
    // not dereference the pointer.
    Assets::UnloadAll();
    EXPECT_EQ(a->sharedMaterial(), nullptr);
    EXPECT_EQ(a->DrawMaterial(), nullptr);
    EXPECT_EQ(a->material().color, Color::White());
}

}  // namespace
