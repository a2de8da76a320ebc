// The shipped level on screens of every shape from 9:21 to 21:9: the merge camera shows every
// open boat whole, no HUD control covers a cell, the finish windows keep their texts apart, and
// the HUD's states (unaffordable purchases, an empty-board FIGHT, locked launch buttons) show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderView.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiText.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Board/MergerHub.h"
#include "Game/Board/Point.h"
#include "Game/Boats/BoatUiContainer.h"
#include "Game/Cameras/BoardFraming.h"
#include "Game/Cameras/IslandFraming.h"
#include "Game/Hud/UIManager.h"
#include "Game/Match/GameController.h"
#include "Game/Support/GameFixture.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Core/GameStateMachine.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

using namespace Engine;
using HaldenScripts::GameController;
using Facade = Tarn::Utilities::CommonGameplayFacade;

namespace {

// kShapes fills this by position, so the order of the members matters. The order of the table
// matters too: tests that need just one screen take kShapes[1], the 540 x 960 phone.
struct Shape {
    const char* name;
    int width, height;
    Rect safe;  // empty: the whole screen
};

// 9:21, 9:16, 3:4, 16:9 and 21:9, and two phones whose corners and notch cut the screen.
const std::vector<Shape> kShapes = {
    {"9:21", 450, 1050, {}},     {"9:16", 540, 960, {}},     {"3:4", 720, 960, {}},
    {"16:9", 960, 540, {}},      {"21:9", 1260, 540, {}},    {"9:21 notch", 450, 1050, {0, 34, 450, 950}},
    {"21:9 notch", 1260, 540, {60, 0, 1140, 540}},
};

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail at 10 < 10. Both axes must intersect.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height)) + ")";
}

// A graphic a player sees: on an active object, enabled, not faded out by its groups, not
// fully transparent, and for a text, with something to say.
bool Visible(const UiGraphic& g) {
    if (!g.sceneObject().IsActiveInTree() || !g.enabled()) return false;
    if (UiGroup::AlphaAt(g.sceneObject()) <= 0.01f || g.color().a <= 0.01f) return false;
    if (auto* text = dynamic_cast<const UiText*>(&g)) return !text->text().empty();
    return true;
}

// Runs the shipped content instead of a hand-built board. A test calls Open for each screen and
// progress it needs, then measures screen rectangles; each Open replaces the application, so
// pointers into the scene from an earlier one must not be kept.
class HudLayoutTest : public GameTests::GameTest {
protected:
    HudLayoutTest() {
        // Loaded assets are dropped before the folder changes, so none from a previous folder is
        // reused, and the build list is read again afterwards so that Level_1 is looked up in the
        // shipped content.
        Assets::UnloadAll();
        Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
        Scenes::ReloadBuildList();
    }
    ~HudLayoutTest() override {
        // The application goes while the folder still points at the shipped content; the folder is
        // a static setting and is put back for whatever test runs next.
        app.reset();
        Assets::SetContentFolder("");
    }

    // A fresh launch of level passed + 1 on a screen of `shape`.
    void Open(const Shape& shape, int32_t passed, int64_t money = -1) {
        // The old application is destroyed before the statics are cleared, so nothing its teardown
        // writes to them reaches the new launch. Screen, safe area and saves are then set before
        // the scene loads, so the level's objects find them in place when they start.
        app.reset();
        GameController::ClearStatics();
        app = std::make_unique<Application>();
        Screen::SetSize(shape.width, shape.height);
        if (shape.safe.width > 0) Screen::SetSafeArea(shape.safe);
        else Screen::ResetSafeArea();
        SaveStore::Save("PassedLevels", passed);
        // The default of -1 leaves the Money key alone; 0 is a real balance and is written.
        if (money >= 0) Preferences::SetInt64("Money", money);
        Scenes::Load("Level_1");
        Frames(3, 1.0 / 20);
    }

    static UIManager* Hud() { return Scene::FindFirst<UIManager>(); }

    // Screen rectangles of every open boat's cells, as the camera shows them.
    static std::vector<Rect> CellRects(std::string* outside) {
        // With no camera or hub the list stays empty, which the caller's count check turns into a
        // failure. Names of cells that fall off screen are appended to outside, which must not be
        // null.
        std::vector<Rect> out;
        Camera* cam = Camera::Main();
        MergerHub* hub = Scene::FindFirst<MergerHub>();
        if (!cam || !hub) return out;
        for (auto& boatPtr : hub->boats) {
            BoatMergeHub* boat = boatPtr.Get();
            // Skipping locked boats makes the number of rectangles tell how many boats are open:
            // with six cells each, two open boats give 12.
            if (!boat || boat->locked) continue;
            for (auto& cellPtr : boat->points) {
                Point* cell = cellPtr.Get();
                if (!cell) continue;
                bool any = false;
                Box3 box;
                for (RenderView* v : cell->sceneObject().FindAllInChildren<RenderView>()) {
                    if (!any) box = v->bounds(), any = true;
                    else box.GrowToInclude(v->bounds());
                }
                // A cell that draws nothing still gets a small box round its position, so it is
                // counted and checked like the others.
                if (!any) box = Box3(cell->transform().position(), {0.1f, 0.1f, 0.1f});
                Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                const Vec3 a = box.Min(), b = box.Max();
                // The three low bits of i choose the lower or upper end of each axis: i = 5 (101
                // in binary) takes b.x, a.y and b.z. All eight corners are needed because the
                // screen extent of a turned box can come from any of them.
                for (int i = 0; i < 8; ++i) {
                    const Vec3 s = cam->WorldToScreen({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
                    // A z of zero or less means the corner is not in front of the camera, where
                    // its x and y say nothing. The name is added once per failing corner, so one
                    // cell may be listed several times.
                    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(Screen::Width()) || s.y > float(Screen::Height()))
                        *outside += " " + boat->sceneObject().name() + "/" + cell->sceneObject().name();
                    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
                }
                out.push_back(Rect::FromMinMax(lo, hi));
            }
        }
        return out;
    }
};

TEST_F(HudLayoutTest, EveryOpenBoatIsSeenWholeAndNoHudControlCoversACell) {
    struct Boats {
        int32_t passed;
        size_t open;
    };
    for (const Boats boats : {Boats{0, 1}, Boats{5, 2}, Boats{10, 3}}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(boats.open) + " boats open");
            Open(shape, boats.passed);
            ASSERT_TRUE(GameController::MergeStage || !GameController::StartFight);
            std::string outside;
            const auto cells = CellRects(&outside);
            // Fatal, because cells.front() below needs at least one cell. The expected count is 6,
            // 12 or 18.
            ASSERT_EQ(cells.size(), boats.open * 6);
            EXPECT_TRUE(outside.empty()) << "cells off screen:" << outside;
            // Framed, not just far away: the cells fill about half the free area in one direction at
            // least (the rest is the hull, the bow and the room for the units standing at the back).
            auto* framing = Scene::FindFirst<BoardFraming>();
            ASSERT_NE(framing, nullptr);
            const Rect free = framing->FreeArea();
            Vec2 lo = cells.front().min(), hi = cells.front().max();
            for (const Rect& cell : cells) {
                lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y)};
                hi = {std::max(hi.x, cell.xMax()), std::max(hi.y, cell.yMax())};
            }
            // The larger of the two shares counts, since a board whose proportions differ from the
            // screen's fills it one way and leaves room the other. Cells 270 wide in a free area
            // 540 wide give 0.5 and pass; 240 wide gives 0.44 and fails unless the height makes up
            // for it.
            EXPECT_GT(std::max((hi.x - lo.x) / free.width, (hi.y - lo.y) / free.height), 0.45f)
                << "cells " << Describe(Rect::FromMinMax(lo, hi)) << " in the free area " << Describe(free);
            for (UiGraphic* g : Scene::FindAll<UiGraphic>()) {
                auto* rect = g->sceneObject().Get<UiRect>();
                if (!rect || !Visible(*g)) continue;
                const Rect r = rect->ScreenRect();
                for (const Rect& cell : cells)
                    EXPECT_FALSE(Overlap(r, cell)) << g->sceneObject().name() << " " << Describe(r) << " covers a cell "
                                                   << Describe(cell);
                // The HUD itself stays on the screen's usable part.
                const Rect safe = Screen::SafeArea();
                EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.xMax() <= safe.xMax() + 0.5f &&
                            r.yMax() <= safe.yMax() + 0.5f)
                    << g->sceneObject().name() << " " << Describe(r) << " leaves the safe area " << Describe(safe);
            }
        }
    }
}

TEST_F(HudLayoutTest, TheFightShowsTheWholeIslandBesideTheHud) {
    // The island's corners as the camera shows them now: all inside the safe area; returns the
    // part of the safe area the island spans (the larger of width and height).
    auto islandOnScreen = [](const IslandFraming& framing, Vec2* middle) {
        const auto corners = framing.IslandCorners();
        EXPECT_EQ(corners.size(), 8u);
        Camera* cam = Camera::Main();
        // A lambda that returns a value cannot use ASSERT, so a missing camera or missing corners
        // are handled by returning 0, which the caller's 0.3 limit rejects; middle is then left
        // unwritten.
        if (!cam || corners.empty()) return 0.0f;
        EXPECT_EQ(cam->sceneObject().name(), "MainCamera") << "the fight is seen through the island camera";
        const Rect safe = Screen::SafeArea();
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        Vec3 centre{};
        for (const Vec3& c : corners) {
            const Vec3 s = cam->WorldToScreen(c);
            EXPECT_TRUE(s.z > 0 && s.x >= safe.x && s.y >= safe.y && s.x <= safe.xMax() && s.y <= safe.yMax())
                << "island corner at (" << s.x << ", " << s.y << ") outside " << Describe(safe);
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            centre += c;
        }
        // Averages the eight corners in world space and projects the result. Under perspective
        // this point can differ from the middle of the lo to hi box, which leans towards the
        // nearer corners.
        const Vec3 at = cam->WorldToScreen(centre / 8.0f);
        *middle = {at.x, at.y};
        return std::max((hi.x - lo.x) / safe.width, (hi.y - lo.y) / safe.height);
    };
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Open(shape, 0);
        // FightStart refuses an empty board, so a one-unit army is saved first; without it
        // StartFight would stay false and the assertion below would stop the test.
        SaveOneUnitArmy();
        GameController::FightStart();
        Frames(4, 1.0 / 20);
        ASSERT_TRUE(GameController::StartFight);
        auto* framing = Scene::FindFirst<IslandFraming>();
        ASSERT_NE(framing, nullptr);
        Vec2 middle;
        const float launching = islandOnScreen(*framing, &middle);
        // Framed, not just far away: the island spans a good part of the screen one way.
        EXPECT_GT(launching, 0.3f);
        // Nothing of the HUD over the middle of the island, where the armies meet.
        for (UiGraphic* g : Scene::FindAll<UiGraphic>()) {
            auto* rect = g->sceneObject().Get<UiRect>();
            if (!rect || !Visible(*g)) continue;
            EXPECT_FALSE(rect->ScreenRect().Contains(middle))
                << g->sceneObject().name() << " " << Describe(rect->ScreenRect()) << " covers the island's middle";
        }
        // Once every boat is out the launch strip goes, and the island takes the room it leaves.
        Scene::FindByName("BoatScroll")->SetActive(false);
        Frames(60, 1.0 / 20);
        const float fighting = islandOnScreen(*framing, &middle);
        // Equality is allowed because on some shapes the strip may not be what limits the framing;
        // 0.01 covers rounding.
        EXPECT_GE(fighting, launching - 0.01f);
    }
}

// Pushes the win or lose state straight onto the state machine, so no fight has to be played, then
// waits for the window and compares its visible texts in pairs.
TEST_F(HudLayoutTest, FinishWindowsKeepTheirTextsApart) {
    for (const Shape& shape : kShapes) {
        for (const bool win : {true, false}) {
            SCOPED_TRACE(std::string(shape.name) + (win ? ", victory" : ", defeat"));
            Open(shape, 0);
            auto* controller = Scene::FindFirst<GameController>();
            ASSERT_NE(controller, nullptr);
            controller->moneyLose = 12345;  // a long amount
            Time::SetScale(0.5f);
            if (win) Facade::_stateMachine()->Push<Tarn::Core::WinState>();
            else Facade::_stateMachine()->Push<Tarn::Core::LoseState>();
            SceneObject* window = nullptr;
            // Polls for up to 60 frames, because the window may open some time after the state is
            // pushed. The lookup is repeated each frame and a missing child is tolerated until the
            // loop gives up.
            for (int i = 0; i < 60 && !window; ++i) {
                Frames(1, 1.0 / 20);
                Transform* t = Scene::FindByName("UI")->transform().Find(win ? "WinWindow" : "LoseWindow");
                if (t && t->sceneObject().IsActiveSelf()) window = &t->sceneObject();
            }
            // Restored before the assertion: a window that fails to appear would otherwise leave
            // half speed behind for the tests that follow.
            Time::SetScale(1);
            ASSERT_NE(window, nullptr);
            Frames(10, 1.0 / 20);
            if (!win) {
                Hud()->ShowLoseMoney();  // what the lost fight's event does
                Frames(1, 1.0 / 20);
                UiText* money = Hud()->moneyLoseText.Get();
                ASSERT_NE(money, nullptr);
                EXPECT_EQ(money->text(), "+12345");
                EXPECT_TRUE(money->transform().IsChildOf(window->transform())) << "the consolation coins belong to the window";
            }
            std::vector<UiText*> texts;
            for (UiText* t : window->FindAllInChildren<UiText>())
                if (Visible(*t)) texts.push_back(t);
            // A lower limit on the count keeps the pair check from passing on an empty or nearly
            // empty list.
            EXPECT_GE(texts.size(), win ? 5u : 4u);
            for (size_t i = 0; i < texts.size(); ++i) {
                const Rect a = texts[i]->sceneObject().Get<UiRect>()->ScreenRect();
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= float(shape.width) && a.yMax() <= float(shape.height))
                    << texts[i]->text() << " " << Describe(a) << " is cut by the screen";
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const Rect b = texts[j]->sceneObject().Get<UiRect>()->ScreenRect();
                    EXPECT_FALSE(Overlap(a, b)) << "\"" << texts[i]->text() << "\" " << Describe(a) << " and \""
                                                << texts[j]->text() << "\" " << Describe(b);
                }
            }
        }
    }
}

// Starts with 20 coins, too few for either unit, then raises the balance to 1000 in the same
// launch, so the same buttons are seen greyed and restored.
TEST_F(HudLayoutTest, APurchaseThatCannotBePaidLooksDisabled) {
    Open(kShapes[1], 0, 20);
    Frames(12, 1.0 / 20);  // the board checks the buttons half a second in
    UIManager* ui = Hud();
    ASSERT_NE(ui, nullptr);
    struct Button {
        UiButton* button;
        UiText* price;
    };
    const Button buttons[] = {{ui->meleeBtn.Get(), ui->meleePrice.Get()}, {ui->archerBtn.Get(), ui->archerPrice.Get()}};
    for (const Button& b : buttons) {
        ASSERT_TRUE(b.button && b.price);
        EXPECT_FALSE(b.button->IsInteractable());
        EXPECT_EQ(b.price->color(), ui->priceUnaffordableColor);
        auto* image = b.button->sceneObject().Get<UiImage>();
        EXPECT_TRUE(Near(image->tint(), b.button->disabledColor())) << "greyed";
        // The spread between the strongest and weakest channel measures how coloured the tint is:
        // (0.6, 0.6, 0.65) gives 0.05 and passes, (0.8, 0.5, 0.5) gives 0.3 and fails.
        EXPECT_LT(std::max({b.button->disabledColor().r, b.button->disabledColor().g, b.button->disabledColor().b}) -
                      std::min({b.button->disabledColor().r, b.button->disabledColor().g, b.button->disabledColor().b}),
                  0.1f)
            << "a grey, not a shade of the button's colour";
    }
    Facade::_db()->Money.SetValue(1000);
    // Called directly, so the buttons are judged against the new balance without waiting for the
    // board's own check; the frames after it let the tint reach its normal colour.
    Scene::FindFirst<MergerHub>()->CheckAvailable();
    Frames(10, 1.0 / 20);
    for (const Button& b : buttons) {
        EXPECT_TRUE(b.button->IsInteractable());
        EXPECT_EQ(b.price->color(), ui->priceColor);
        EXPECT_TRUE(Near(b.button->sceneObject().Get<UiImage>()->tint(), b.button->normalColor()));
    }
}

TEST_F(HudLayoutTest, FightWithAnEmptyBoardShakesTheButtonAndSaysWhy) {
    Open(kShapes[1], 0);
    UIManager* ui = Hud();
    ASSERT_NE(ui, nullptr);
    SceneObject* fight = ui->fightBtn.Get();
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(ui->FightMessageShown());
    // Taken before the first press, because the shake moves this very position; the later
    // comparisons with it are exact.
    const Vec3 rest = fight->transform().localPosition();

    // Goes through the pointer, so it also shows that a press at the button's centre reaches it;
    // the later presses call FightStart directly.
    InputScript::Get().Click(fight->Get<UiRect>()->ScreenRect().center());
    Frames(3, 1.0 / 20);
    EXPECT_FALSE(GameController::StartFight) << "nothing to send";
    EXPECT_TRUE(ui->FightMessageShown());
    EXPECT_EQ(ui->fightMessage->text(), ui->nothingToFightText);
    EXPECT_TRUE(ui->FightButtonShaking());
    EXPECT_NE(fight->transform().localPosition(), rest);

    // A second press during the shake starts it again from where the button rests.
    GameController::FightStart();
    Frames(12, 1.0 / 20);
    EXPECT_FALSE(ui->FightButtonShaking());
    // If the second shake had taken the displaced position as its start, the button would end up
    // shifted and this would fail.
    EXPECT_EQ(fight->transform().localPosition(), rest);
    EXPECT_TRUE(ui->FightMessageShown());
    // The 12 frames before cover 0.6 s, enough for the shake but not for the message; these 40 add
    // 2 s, by which time the message has gone.
    Frames(40, 1.0 / 20);
    EXPECT_FALSE(ui->FightMessageShown()) << "the message goes after a moment";

    // With a unit on the board the same button starts the fight and says nothing.
    GameTests::GameTest::SaveOneUnitArmy();
    GameController::FightStart();
    Frames(2, 1.0 / 20);
    EXPECT_TRUE(GameController::StartFight);
    EXPECT_FALSE(ui->FightMessageShown());
}

TEST_F(HudLayoutTest, LockedLaunchButtonsSayFromWhichLevelTheyOpen) {
    struct Case {
        int32_t passed;
        std::vector<int32_t> armies;  // boats with a saved army
        std::vector<std::string> captions;  // of the locked buttons, in strip order ("" for a ready one)
    };
    // A boat is locked for one of two reasons. With five levels passed the second boat is open but
    // has no army, so its caption changes from "Level 6" to "Empty", while the third still names
    // its level.
    const std::vector<Case> cases = {
        {0, {0}, {"", "Level 6", "Level 11"}},
        {5, {0}, {"", "Empty", "Level 11"}},
        {10, {0, 1}, {"", "", "Empty"}},
    };
    // The first case on every screen shape, the others on a phone.
    std::vector<std::pair<const Case*, const Shape*>> runs;
    for (const Shape& shape : kShapes) runs.push_back({&cases[0], &shape});
    for (size_t i = 1; i < cases.size(); ++i) runs.push_back({&cases[i], &kShapes[1]});
    for (const auto& run : runs) {
        const Case& c = *run.first;
        SCOPED_TRACE("passed " + std::to_string(c.passed) + ", " + run.second->name);
        Open(*run.second, c.passed);
        for (int32_t boat : c.armies) SaveOneUnitArmy(boat);
        GameController::FightStart();
        Frames(2, 1.0 / 20);
        ASSERT_TRUE(GameController::StartFight);
        std::vector<BoatUiContainer*> strip;
        // The order of the names must match the captions, since both are read with the same index.
        for (const char* name : {"Launch0", "Launch1", "Launch2"})
            strip.push_back(Scene::FindByName(name)->Get<BoatUiContainer>());
        for (size_t i = 0; i < strip.size(); ++i) {
            BoatUiContainer* b = strip[i];
            ASSERT_TRUE(b && b->label && b->lockIcon) << i;
            EXPECT_EQ(b->locked, !c.captions[i].empty()) << i;
            // The lock shows only on a boat that opens at a later level, clear of its caption.
            const bool opensLater = c.captions[i].rfind("Level ", 0) == 0;
            EXPECT_EQ(b->lockIcon->IsActiveInTree(), opensLater) << i;
            const Rect caption = b->label->sceneObject().Get<UiRect>()->ScreenRect();
            if (opensLater) {
                const Rect lock = b->lockIcon->Get<UiRect>()->ScreenRect();
                EXPECT_FALSE(Overlap(lock, caption)) << "lock " << Describe(lock) << ", caption " << Describe(caption);
                EXPECT_TRUE(Overlap(lock, b->sceneObject().Get<UiRect>()->ScreenRect())) << "the lock sits on its button";
            }
            const Rect safe = Screen::SafeArea();
            EXPECT_TRUE(caption.x >= safe.x - 0.5f && caption.y >= safe.y - 0.5f && caption.xMax() <= safe.xMax() + 0.5f &&
                        caption.yMax() <= safe.yMax() + 0.5f)
                << "caption " << Describe(caption) << " leaves the safe area " << Describe(safe);
            if (!b->locked) continue;
            EXPECT_EQ(b->label->text(), c.captions[i]);
            EXPECT_EQ(b->mainImage->color(), b->lockedColor);
            // Readable: light text on a dark face.
            const Color face = b->lockedColor, text = b->label->color();
            // Compares the sums of the channels, so 1.5 means half the full range per channel on
            // average: white text (3.0) on a face of (0.3, 0.3, 0.3) differs by 2.1 and passes.
            EXPECT_GT((text.r + text.g + text.b) - (face.r + face.g + face.b), 1.5f);
        }
    }
}

}  // namespace
