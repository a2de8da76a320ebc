/*
 * Checks how a fill bar moves its image towards a target, and how the player's way to the finish
 * becomes that target. FixedBar returns a target the test picks, so the approach is measured apart
 * from any game object; the player tests then place a Player and a Finish along z and read the
 * resulting fill. The bar recomputes as frames run, so a fill is read only after Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/Finish.h"
#include "Tarn/Gameplay/Player.h"
#include "Tarn/UI/PlayerToFinishFillBar.h"
#include "Tarn/UI/UiKitFixture.h"

using namespace Engine;

namespace {

class FixedBar : public Tarn::UI::FillBarBase {
public:
    float target = 0;

protected:
    float Calculate() override { return target; }
};

}  // namespace

ENGINE_REGISTER(FixedBar, Tarn::UI::FillBarBase)

namespace {

class FillBarTest : public TarnTests::UiKitTest {
protected:
    template <class T>
    T& Bar() {
        auto& image = Image("Bar", {0, 0}, {300, 20});
        image.SetImageType(ImageType::Filled);
        auto* bar = image.sceneObject().Add<T>();
        bar->_image = &image;
        return *bar;
    }
    // Reads the image on the bar's own object, the same one that Bar assigned to _image.
    float Fill(const Tarn::UI::FillBarBase& bar) { return bar.Get<UiImage>()->fillAmount(); }
};

TEST_F(FillBarTest, TheFillSnapsOrApproachesByTheLerpFractionEachFrame) {
    struct Case {
        float lerp;
        std::vector<float> fills;  // after each frame, from a full bar towards 0.2
    };
    // Each frame closes that fraction of what is left: at lerp 0.5, a full bar has 0.8 to go and
    // falls to 0.6, then 0.4 to go and falls to 0.4, then to 0.3. A negative lerp jumps straight
    // to the target.
    const Case cases[] = {
        {-1, {0.2f, 0.2f}},
        {0.5f, {0.6f, 0.4f, 0.3f}},
        {0.25f, {0.8f, 0.65f}},
        {1, {0.2f}},
        {3, {0.2f, 0.2f}},  // more than all the distance closes it exactly
        {0, {1, 1}},
    };
    for (const Case& c : cases) {
        auto& bar = Bar<FixedBar>();
        bar._lerp = c.lerp;
        bar.target = 0.2f;
        for (size_t i = 0; i < c.fills.size(); ++i) {
            Frames(1);
            EXPECT_NEAR(Fill(bar), c.fills[i], 1e-5f) << "lerp " << c.lerp << " frame " << i;
        }
        // The target is recorded even where lerp 0 keeps the fill at 1.
        EXPECT_FLOAT_EQ(bar._desired, 0.2f);
        DestroyNow(&bar.sceneObject());
    }
}

class PlayerToFinishTest : public FillBarTest {
protected:
    Tarn::Player& PlayerAt(float z) {
        auto& o = Make("Player");
        o.transform().SetPosition({3, 0, z});
        return *o.Add<Tarn::Player>();
    }
    Tarn::Finish& FinishAt(float z) {
        auto& o = Make("Finish");
        o.transform().SetPosition({-2, 1, z});
        return *o.Add<Tarn::Finish>();
    }
};

TEST_F(PlayerToFinishTest, ShowsTheProgressFromTheStartToTheFinishAlongZ) {
    auto& player = PlayerAt(4);
    FinishAt(14);
    auto& bar = Bar<Tarn::UI::PlayerToFinishFillBar>();
    // The start is z 4, where the player stood when the bar was made, so the way is 10 long and z
    // 9 gives 5 / 10 = 0.5. Positions beyond either end clamp to 0 or 1.
    const std::pair<float, float> cases[] = {{4, 0}, {9, 0.5f}, {6.5f, 0.25f}, {14, 1}, {20, 1}, {-1, 0}};
    for (auto [z, fill] : cases) {
        player.transform().SetPosition({0, 5, z});  // x and y do not count
        Frames(1);
        EXPECT_NEAR(Fill(bar), fill, 1e-5f) << z;
    }
}

TEST_F(PlayerToFinishTest, AFinishAtTheStartIsFullAndMissingEndsAreEmpty) {
    auto& player = PlayerAt(5);
    auto& finish = FinishAt(5);
    auto& bar = Bar<Tarn::UI::PlayerToFinishFillBar>();
    Frames(1);
    // No distance to cover counts as arrived; a plain division would be 0 / 0 here.
    EXPECT_FLOAT_EQ(Fill(bar), 1);
    DestroyNow(&finish.sceneObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(bar), 0);

    // A bar without a player from its first frame on.
    DestroyNow(&bar.sceneObject());
    DestroyNow(&player.sceneObject());
    FinishAt(10);
    auto& lonely = Bar<Tarn::UI::PlayerToFinishFillBar>();
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(lonely), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception) + log.Count(LogLevel::Error), 0);
}

}  // namespace
