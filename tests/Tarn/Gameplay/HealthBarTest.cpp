/*
 * Builds a unit with a Health, a HealthBar and the UI parts it drives, then follows the bar
 * through colour, points, hits, fading and death. Health raises events for changed points, damage
 * and death, and the bar answers them by setting the slider, the group's alpha and the group
 * object's active state. The fade is measured from the last hit, so the tests step time in exact
 * frames. The bar's references must be assigned before the unit becomes active.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Engine/Core/Scene.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiSlider.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Gameplay/HealthBar.h"
#include "Tarn/Gameplay/UnitRootView.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Gameplay::Health;
using Tarn::Gameplay::HealthBar;

namespace {

// Tells the bar which side its unit is on. The test sets the side through a plain field before the
// unit is activated.
class BarUnitRoot : public Component, public Tarn::Gameplay::UnitRootView {
public:
    bool enemy = false;
    bool IsEnemyUnit() const override { return enemy; }
    Material* EnemyMaterial() const override { return nullptr; }
};

// A power of two is exact in binary, so frame times add up without rounding and 32 frames are
// exactly one second.
constexpr double kFrame = 1.0 / 32;

// A unit with its Health and, on the same object, a bar whose group sits on a child.
class HealthBarTest : public TarnTests::TarnTest {
protected:
    struct Parts {
        Health* health;
        HealthBar* bar;
        UiGroup* group;
        UiSlider* slider;
        UiImage* fill;
        SceneObject* unit;
    };
    // Without a value for enemyRoot the unit gets no root component at all, which is a third case
    // beside enemy and player.
    Parts MakeUnit(std::optional<bool> enemyRoot = std::nullopt, float maxPoints = 100) {
        // The unit starts inactive so that the maximum and the bar's references are in place when
        // SetActive(true) below brings the components to life.
        SceneObject& unit = Make("Unit", nullptr, false);
        if (enemyRoot) unit.Add<BarUnitRoot>()->enemy = *enemyRoot;
        auto* health = unit.Add<Health>();
        health->_maxPoints = maxPoints;
        SceneObject& canvas = Make("Bar", &unit.transform());
        auto* group = canvas.Add<UiGroup>();
        // Starts hidden, so an alpha of 1 later can only come from a hit.
        group->SetAlpha(0);
        auto* slider = Make("Slider", &canvas.transform()).Add<UiSlider>();
        auto* fill = Make("Fill", &canvas.transform()).Add<UiImage>();
        auto* bar = unit.Add<HealthBar>();
        bar->targetHealth = health;
        bar->fill = fill;
        bar->slider = slider;
        bar->canvasAlpha = group;
        unit.SetActive(true);
        return {health, bar, group, slider, fill, &unit};
    }
    void Frames(int n) { TarnTest::Frames(n, kFrame); }
};

TEST_F(HealthBarTest, FillColourFollowsTheSide) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* name;
        std::optional<bool> enemy;
        Color expected;
    };
    // A unit without a root is coloured like an enemy. No frame runs before the check, so the
    // colour must be set on activation.
    const Case cases[] = {{"enemy", true, red}, {"player", false, green}, {"no unit root", std::nullopt, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts p = MakeUnit(c.enemy);
        EXPECT_EQ(p.fill->color(), c.expected);
    }
}

TEST_F(HealthBarTest, TheSliderShowsThePoints) {
    Parts p = MakeUnit(false, 80);
    Frames(1);
    EXPECT_EQ(p.slider->maxValue(), 80);
    EXPECT_EQ(p.slider->value(), 80);

    p.health->ApplyDamage(30);
    EXPECT_EQ(p.slider->value(), 50);
    // Value first, then the maximum: a refill to a larger maximum is held at the old one.
    p.health->SetMaxPoints(120, true);
    // The refill reports 120 points while the slider's maximum is still 80, so the value stops at
    // 80 even though the maximum then grows. The next hit reports 120 - 10 = 110, which now fits.
    EXPECT_EQ(p.slider->maxValue(), 120);
    EXPECT_EQ(p.slider->value(), 80);
    p.health->ApplyDamage(10);
    EXPECT_EQ(p.slider->value(), 110);
}

TEST_F(HealthBarTest, HitsShowTheBarAndItFadesThreeSecondsAfterTheLast) {
    for (bool reEnabled : {false, true}) {
        SCOPED_TRACE(reEnabled ? "disabled and enabled again" : "enabled once");
        Parts p = MakeUnit(true);
        Frames(1);
        if (reEnabled) {
            p.bar->SetEnabled(false);
            p.bar->SetEnabled(true);
            // Disabling does not unsubscribe, so each hit now reaches the bar twice. The timing
            // below has to be the same in both rounds.
            EXPECT_EQ(p.health->Damaged.Count(), 2u);  // subscribed twice, as enabled twice
        }
        EXPECT_EQ(p.group->alpha(), 0);

        // Hits every second for four seconds: the bar stays up throughout.
        for (int i = 0; i < 4; ++i) {
            p.health->ApplyDamage(1);
            EXPECT_EQ(p.group->alpha(), 1);
            Frames(32);
            EXPECT_EQ(p.group->alpha(), 1);
        }
        // The loop's last 32 frames count too: 32 + 62 = 94 frames, or 2.9375 s.
        Frames(62);  // 2 15/16 s after the last hit
        EXPECT_EQ(p.group->alpha(), 1);
        Frames(26);  // 3.75 s: half way through the fade
        // The bounds are loose because only being part way through matters here, not the shape of
        // the fade.
        EXPECT_GT(p.group->alpha(), 0.05f);
        EXPECT_LT(p.group->alpha(), 0.95f);
        Frames(26);  // 4.56 s
        EXPECT_EQ(p.group->alpha(), 0);

        // A hit during a fade stops it and shows the bar again.
        p.health->ApplyDamage(1);
        // These 112 frames are 3.5 s, which lands inside the fade.
        Frames(32 * 3 + 16);
        p.health->ApplyDamage(1);
        EXPECT_EQ(p.group->alpha(), 1);
        // One more second would carry the interrupted fade to its end if the new hit had not
        // stopped it.
        Frames(32);
        EXPECT_EQ(p.group->alpha(), 1);
        DestroyNow(p.unit);
    }
}

TEST_F(HealthBarTest, DeathSwitchesTheBarOffAndTheBindingsDieWithIt) {
    Parts p = MakeUnit(false, 10);
    Frames(1);
    p.health->ApplyDamage(10);
    // The hit equals the maximum of 10, so the unit dies and the object carrying the group is
    // switched off.
    EXPECT_FALSE(p.group->sceneObject().IsActiveSelf());

    Parts q = MakeUnit(false, 10);
    // Only the bar is destroyed and its Health lives on. A subscription left behind would make the
    // next hit call into a destroyed component.
    DestroyNow(q.bar);
    EXPECT_EQ(q.health->PointsChanged.Count(), 0u);
    EXPECT_EQ(q.health->Damaged.Count(), 0u);
    EXPECT_EQ(q.health->Died.Count(), 0u);
    q.health->ApplyDamage(3);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

}  // namespace
