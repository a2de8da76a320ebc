/*
 * Loads window templates and settings from the content folder in the source tree and checks that
 * the components are present and their references lead somewhere usable. The fixture's constructor
 * swaps the code-made settings for that content, Window() fetches a template, and the two Expect
 * helpers search it. No frames run: the objects are inspected as loaded. The last test instead
 * writes a tiny content folder of its own and runs the content checker on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/UiText.h"
#include "Support/TempDir.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/UI/BunchFlyingUIData.h"
#include "Tarn/UI/ClaimRewardOnClick.h"
#include "Tarn/UI/FlyingUIIcon.h"
#include "Tarn/UI/FlyingUIPoolMember.h"
#include "Tarn/UI/FlyingUISpawnSettings.h"
#include "Tarn/UI/GoNextLevelOnClick.h"
#include "Tarn/UI/LevelMultiplierLabel.h"
#include "Tarn/UI/LevelRewardLabel.h"
#include "Tarn/UI/MoneyLabel.h"
#include "Tarn/UI/ReloadCurrentLevelOnClick.h"
#include "Tarn/UI/TarnButton.h"
#include "Tarn/UI/TextLabel.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;

namespace {

// The shipped finish windows, money counter and coin settings: every reference the claim, the
// loaders and the labels need is there, so no window ships that fails at the player's tap.
class FinishContentTest : public TarnTests::TarnTest {
protected:
    FinishContentTest() {
        // The inherited `core` is not assigned again after this, so a test that needs the settings
        // loads them by name.
        Assets::UnloadAll();  // the shipped core settings, not the fixture's
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        // Comes after the folder change, because the build list is read from the current content
        // folder.
        Scenes::ReloadBuildList();
    }
    ~FinishContentTest() override {
        // The folder is a static setting and would otherwise still point at this content when the
        // next test starts.
        Assets::SetContentFolder("");
    }

    SceneObject& Window(const char* name) {
        SceneObject* root = Templates::Get(name);
        // Throws because ASSERT macros work only in functions returning void; the test framework
        // reports the exception as a failure of the running test.
        if (!root) throw std::runtime_error(std::string("no template ") + name);
        return *root;
    }
    template <class L>
    static void ExpectClickable(const SceneObject& window, const char* what) {
        const std::vector<L*> all = window.FindAllInChildren<L>(true);
        // Guards the all[0] below. A failed ASSERT leaves only this helper, and the calling test
        // goes on with its other checks.
        ASSERT_EQ(all.size(), 1u) << what;
        EXPECT_NE(all[0]->sceneObject().template Get<Tarn::UI::TarnButton>(), nullptr) << what << " has no button";
    }
    template <class L>
    static void ExpectLabel(const SceneObject& window, const char* what) {
        const std::vector<L*> all = window.FindAllInChildren<L>(true);
        ASSERT_EQ(all.size(), 1u) << what;
        // A label can refer to a component that is no text. The wrapper converts to true only if
        // it found something to write to.
        EXPECT_TRUE(Tarn::UI::TextLabel(all[0]->_label.Get())) << what << " writes to no text";
        EXPECT_TRUE(all[0]->_label->transform().IsChildOf(window.transform())) << what;
    }
};

TEST_F(FinishContentTest, TheWinWindowClaimsWithItsReferencesAndLeaves) {
    SceneObject& win = Window("Window_Win");
    const std::vector<Tarn::ClaimRewardOnClick*> claims = win.FindAllInChildren<Tarn::ClaimRewardOnClick>(true);
    ASSERT_EQ(claims.size(), 1u);
    const Tarn::ClaimRewardOnClick& claim = *claims[0];
    EXPECT_NE(claim.sceneObject().Get<Tarn::UI::TarnButton>(), nullptr);
    // The reference each path cannot do without, inside this window.
    if (claim._isBunchEffect) {
        // An ASSERT, since the next two lines dereference it. A bunch claim without its body stops
        // with a logged exception, as FinishScreenTest shows.
        ASSERT_NE(claim._body, nullptr);
        EXPECT_TRUE(claim._body->transform().IsChildOf(win.transform()));
        EXPECT_TRUE(claim.transform().IsChildOf(claim._body->transform())) << "the claim button fades with the body";
    } else {
        EXPECT_TRUE(Tarn::UI::TextLabel(claim._popupLabel.Get()));
    }
    ExpectClickable<Tarn::UI::GoNextLevelOnClick>(win, "next level");
    ExpectLabel<Tarn::UI::LevelRewardLabel>(win, "reward label");
    ExpectLabel<Tarn::LevelMultiplierLabel>(win, "multiplier label");
}

TEST_F(FinishContentTest, TheLoseWindowRetries) {
    SceneObject& lose = Window("Window_Lose");
    ExpectClickable<Tarn::UI::ReloadCurrentLevelOnClick>(lose, "retry");
    // Losing pays through the retry button, so a claim in this window would offer the win reward
    // as well.
    EXPECT_TRUE(lose.FindAllInChildren<Tarn::ClaimRewardOnClick>(true).empty());
}

TEST_F(FinishContentTest, TheCoinsHaveTheirDataPoolAndIcon) {
    const auto* core = Assets::Load<Tarn::Utils::CoreSettings>("CoreSettings");
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->defaultBunchData, nullptr);
    EXPECT_GT(core->defaultBunchData->count.x, 0);
    EXPECT_GT(core->flyingUISettings.animationsDuration, 0);
    const auto* spawn = Assets::Load<Tarn::Gameplay::FlyingUISpawnSettings>("FlyingUISpawnSettings");
    ASSERT_NE(spawn, nullptr);
    ASSERT_NE(spawn->templateObject, nullptr);
    // Two references with the same name in a row: the spawn settings point to a pool type, and the
    // pool type points to the component it copies. Each ASSERT protects the dereference after it.
    ASSERT_NE(spawn->templateObject->templateObject, nullptr);
    EXPECT_NE(dynamic_cast<Tarn::FlyingUIPoolMember*>(spawn->templateObject->templateObject.Get()), nullptr);
    // Lifetime longer than the slowest bunch coin, so a coin stays at the icon until it lands.
    const auto& b = *core->defaultBunchData;
    // Both phases run one after the other, so their longest durations add up. Ranges of 0.3 to 0.5
    // s and 0.4 to 0.6 s, for example, would need a lifetime above 1.1 s. Taking the larger end
    // also works for a range written the wrong way round.
    EXPECT_GT(spawn->templateObject->lifetime, std::max(b.sizeUpDuration.x, b.sizeUpDuration.y) +
                                                   std::max(b.afterMoveDuration.x, b.afterMoveDuration.y));

    SceneObject& counter = Window("MoneyCounter");
    EXPECT_EQ(counter.FindAllInChildren<Tarn::FlyingUIIcon>(true).size(), 1u);
    ExpectLabel<Tarn::UI::MoneyLabel>(counter, "money label");
}

TEST_F(FinishContentTest, TheCheckerReportsCoreSettingsWithoutBunchData) {
    TestSupport::TempDir dir;
    // Everything but the bunch data is complete, so the checker must report exactly one problem
    // and name the field in it.
    dir.Write("build.json", R"({"scenes": ["A"]})");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("Resources/CoreSettings.json", R"({"$type": "Tarn.Utils.CoreSettings", "defaultBunchData": null})");
    // Drops what the fixture's content may already have loaded before the checker looks at the
    // temporary folder.
    Assets::UnloadAll();
    std::vector<std::string> problems = ContentLoader::Check(dir.str());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("defaultBunchData"), std::string::npos) << problems[0];
}

}  // namespace
