/*
 * Drives the pointer system with scripted mouse and touch input over small UI scenes and checks
 * who is told about it and in what order. A test queues its input on the script, runs it with
 * Frames(), and then reads either click counters or the journal, a list of lines that the handler
 * components write through Note(). Take() hands over the journal and empties it, so each
 * expectation covers just the frames since the last Take(). Later tests ask the system directly
 * through CastAll(), IsOverUi() and Pointer(), and count how often it casts.
 */
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/UI/PointerSystem.h"
#include "Engine/UI/UiButton.h"
#include "Engine/UI/UiDragControl.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Engine/UI/UiSlider.h"
#include "UiFixture.h"

using namespace Engine;

namespace {

// Points at the lines of the fixture that is currently running and is null between tests. Handlers
// are components with no access to the fixture, so this is how they reach it.
std::vector<std::string>* journal = nullptr;

// Builds one journal line, such as "A.down" for the mouse or "A.down#0" for touch pointer 0.
// Without a journal it does nothing, so a callback that comes while a fixture is being torn down
// is dropped.
void Note(const Component& c, const char* what, const PointerEvent& e) {
    if (!journal) return;
    std::string line = c.name();
    line += '.';
    line += what;
    if (e.pointerId != PointerEvent::kMouse) {
        line += '#';
        line += std::to_string(e.pointerId);
    }
    journal->push_back(line);
}

// Writes every pointer callback it receives into the journal as "<object>.<callback>", with
// "#<finger>" for touches.
class Recorder : public Component {
public:
    void OnPointerDown(const PointerEvent& e) override { Note(*this, "down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note(*this, "up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note(*this, "click", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note(*this, "enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note(*this, "exit", e); }
    void OnDragBegin(const PointerEvent& e) override { Note(*this, "begin", e); }
    void OnDrag(const PointerEvent& e) override { Note(*this, "drag", e); }
    void OnDragEnd(const PointerEvent& e) override { Note(*this, "end", e); }
};

// Handles the release and no other kind, so that a test can see the remaining kinds go on to a
// parent. It does not count as a hover receiver.
class UpOnly : public Component {
public:
    void OnPointerUp(const PointerEvent& e) override { Note(*this, "up", e); }
};

// Handles hover alone. While it is live it counts in LiveHoverReceivers(), which is what keeps a
// still pointer being cast.
class HoverOnly : public Component {
public:
    void OnPointerEnter(const PointerEvent& e) override { Note(*this, "enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note(*this, "exit", e); }
};

class Thrower : public Component {
public:
    void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("handler failed"); }
};

using Lines = std::vector<std::string>;

class PointerSystemTest : public TestSupport::UiTest {
protected:
    PointerSystemTest() { journal = &lines; }
    // Runs before the member lines and the base fixture are destroyed, so nothing can write into a
    // dead vector afterwards.
    ~PointerSystemTest() override { journal = nullptr; }
    Lines Take() { return std::exchange(lines, {}); }
    InputScript& script() { return InputScript::Get(); }
    // Puts a button on a new image, with the corner measured from the parent's lower left corner
    // when a parent is given. The counter is held by pointer, so it has to outlive every click the
    // button can still receive.
    UiButton& Button(const std::string& name, Vec2 corner, Vec2 size, int* clicks, Transform* parent = nullptr) {
        UiImage& image = Image(name, corner, size, parent);
        auto* b = image.sceneObject().Add<UiButton>();
        b->onClick.runtime.Add(static_cast<const void*>(b), [clicks] { ++*clicks; });
        return *b;
    }
    Lines lines;
};

TEST_F(PointerSystemTest, AClickOnOverlappingButtonsReachesOnlyTheTopOne) {
    int below = 0, above = 0;
    Button("Below", {100, 100}, {200, 200}, &below);
    Button("Above", {200, 200}, {200, 200}, &above);  // a later sibling is drawn on top
    // Below covers 100 to 300 on both axes and Above 200 to 400, so (250, 250) lies in both, while
    // (150, 150) further down lies in Below alone.
    script().Click({250, 250});
    Frames(3);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(PointerSystemTest, AGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    int below = 0, above = 0;
    Button("Below", {100, 100}, {200, 200}, &below);
    UiButton& top = Button("Above", {100, 100}, {200, 200}, &above);
    auto* group = top.sceneObject().Add<UiGroup>();
    // Both buttons cover the same square, so the lower one can be clicked only if the group takes
    // the upper one out of the cast.
    group->SetBlocksRaycasts(false);
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    // A group that only makes controls non-interactable still catches the pointer.
    group->SetBlocksRaycasts(true);
    // Below staying at 1 is the proof here: the upper button does not click, yet it still keeps
    // the pointer from what lies under it.
    group->SetInteractable(false);
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(PointerSystemTest, EnterAndExitFireOnceAsThePointerCrossesAGraphic) {
    UiImage& card = Image("Card", {100, 100}, {200, 200});
    card.sceneObject().Add<HoverOnly>();
    Image("Badge", {10, 10}, {20, 20}, &card.transform());  // no handlers: passes hover up
    script().MoveTo({50, 150});
    // The badge covers 110 to 130 on both axes, so at y 120 the pointer goes badge, card, badge,
    // badge, card. Moving between the card and its own child must not leave and enter the card
    // again.
    for (float x : {120.f, 160.f, 115.f, 125.f, 250.f}) script().Wait().MoveTo({x, 120});
    script().Wait().MoveTo({350, 120});
    // Three frames play the moves to x 50, 120 and 160, which gives the one enter. The next five
    // cover 115, 125, 250 and 350, and only the last of these is off the card.
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Card.enter"}));
    Frames(5);
    EXPECT_EQ(Take(), (Lines{"Card.exit"}));
}

TEST_F(PointerSystemTest, EachKindGoesToTheNearestObjectThatHandlesIt) {
    UiImage& root = Image("Root", {100, 100}, {300, 300});
    root.sceneObject().Add<Recorder>();
    auto& middle = Make("Middle", &root.transform());
    middle.Add<UiRect>();
    // Middle has a rectangle but no graphic. It gets the release because the search for a handler
    // climbs from the hit leaf through its parents, separately for each kind of event; down and
    // click find nothing here and go on to Root.
    middle.Add<UpOnly>();
    Image("Leaf", {0, 0}, {50, 50}, &middle.transform());  // no handlers of its own
    // The middle rectangle is centred in the root: the leaf covers (200, 200) to (250, 250).
    script().Click({220, 220});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Root.enter", "Root.down", "Middle.up", "Root.click"}));
    // A disabled handler passes the event on.
    middle.Get<UpOnly>()->SetEnabled(false);
    script().Click({220, 220});
    // No second enter is expected, since the pointer has not left Root since the first click.
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Root.down", "Root.up", "Root.click"}));
}

TEST_F(PointerSystemTest, ReleaseAwayFromThePressedObjectSendsUpButNoClick) {
    UiImage& a = Image("A", {100, 100}, {100, 100});
    a.sceneObject().Add<Recorder>();
    UiImage& b = Image("B", {300, 100}, {100, 100});
    b.sceneObject().Add<Recorder>();
    // The release itself carries the pointer 200 px, far past the drag threshold, so the drag
    // begins in the same frame as the release. Hover is settled first, then the drag, then the
    // release and the drag end.
    script().Press({150, 150}).Wait().Release({350, 150});
    Frames(2);
    // The drag, release and drag end all go to A, where the press began.
    EXPECT_EQ(Take(), (Lines{"A.enter", "A.down", "A.exit", "B.enter", "A.begin", "A.drag", "A.up", "A.end"}));
}

TEST_F(PointerSystemTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    UiImage& a = Image("A", {100, 100}, {300, 300});
    a.sceneObject().Add<Recorder>();
    ASSERT_EQ(PointerSystem::Get().dragThreshold(), 10);
    // The distance counts from the press: 155 is 5 px away and starts nothing, 170 is 20 px away
    // and gives begin and the first drag. The frame without movement sends no drag, and 190 sends
    // the second. The click still comes, because the object that took the drag is the one that was
    // pressed.
    script().Press({150, 150}).Wait().MoveTo({155, 150}).Wait().MoveTo({170, 150}).Wait().Wait().MoveTo({190, 160})
        .Wait().Release({190, 160});
    Frames(6);
    EXPECT_EQ(Take(), (Lines{"A.enter", "A.down", "A.begin", "A.drag", "A.drag", "A.up", "A.click", "A.end"}));
}

TEST_F(PointerSystemTest, ADragTakenByAnotherObjectCancelsTheClick) {
    UiImage& list = Image("List", {100, 100}, {300, 300});
    struct Dragger : Component {
        Vec2 delta;
        void OnDrag(const PointerEvent& e) override { delta += e.delta; }
    };
    auto* dragger = list.sceneObject().Add<Dragger>();
    int clicks = 0;
    Button("Item", {10, 10}, {100, 100}, &clicks, &list.transform());
    // The item covers 110 to 210 on both axes, so the pointer is still over it at the release.
    // What cancels the click is that the list, a different object, took the drag.
    script().Drag({150, 150}, {150, 200}, 5);
    Frames(8);
    EXPECT_EQ(clicks, 0);
    // The summed deltas equal the whole way from press to release, 200 - 150 = 50, so the distance
    // moved before the drag began is not lost.
    EXPECT_EQ(dragger->delta, Vec2(0, 50));
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerSystemTest, TouchesAndTheMouseMakeTheSamePointerEvents) {
    UiImage& a = Image("A", {100, 100}, {100, 100});
    a.sceneObject().Add<Recorder>();
    const Lines mouse{"A.enter", "A.down", "A.up", "A.click"};
    // A finger that lifts also stops hovering, so the exit follows the click by itself. The mouse
    // stays where it is and exits only when it moves away, which is why the loop below appends
    // that line.
    const Lines finger{"A.enter#0", "A.down#0", "A.up#0", "A.click#0", "A.exit#0"};

    for (bool mouseAsTouch : {false, true}) {
        SCOPED_TRACE(mouseAsTouch);
        // The second pass also reports the mouse as a touch, which TouchCount() shows. The journal
        // must stay the same, without a "#" suffix, so the UI gets the press once and still under
        // the mouse's pointer id.
        Input::SetMouseActsAsTouch(mouseAsTouch);
        script().Press({150, 150});
        Frames(1);
        EXPECT_EQ(Input::TouchCount(), mouseAsTouch ? 1 : 0);
        script().Release({150, 150}).Wait().MoveTo({500, 500});
        Frames(2);
        Lines expected = mouse;
        expected.push_back("A.exit");
        EXPECT_EQ(Take(), expected);
    }
    Input::SetMouseActsAsTouch(false);
    // The tap is scripted as touch 7, but its events carry pointer id 0.
    script().TouchTap(7, {150, 150});
    Frames(3);
    EXPECT_EQ(Take(), finger);
}

TEST_F(PointerSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    int left = 0, right = 0;
    Button("Left", {0, 0}, {100, 100}, &left);
    Button("Right", {500, 0}, {100, 100}, &right);
    // Both touches begin before the Wait(), so they are down in the same frame and each needs its
    // own record of what it pressed.
    script().TouchBegin(1, {50, 50}).TouchBegin(2, {550, 50}).Wait().TouchEnd(1, {50, 50}).TouchEnd(2, {550, 50});
    Frames(3);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(PointerSystemTest, ACancelledTouchClicksNothing) {
    int clicks = 0;
    Button("B", {0, 0}, {100, 100}, &clicks);
    // The touch is cancelled while still over the button, so only the way it ended tells it from a
    // tap.
    script().TouchBegin(1, {50, 50}).Wait().TouchCancel(1);
    Frames(3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    UiImage& a = Image("A", {100, 100}, {100, 100});
    // Added before the recorder, so the exception is thrown first. The recorder on the same object
    // must still get the press, and the gesture must go on to its click.
    a.sceneObject().Add<Thrower>();
    a.sceneObject().Add<Recorder>();
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Exception, "handler failed"), 1);
    EXPECT_EQ(Take(), (Lines{"A.enter", "A.down", "A.up", "A.click"}));
}

TEST_F(PointerSystemTest, HandlersMayDestroyWhatThePointerIsOn) {
    // Something merged away on its own press: the rest of the gesture finds nobody to tell,
    // and the next press reaches what lies below.
    struct Vanish : Component {
        // Destroys the object from inside its own callback, while the pointer system is still
        // delivering the press to it.
        void OnPointerDown(const PointerEvent&) override { DestroyNow(&sceneObject()); }
    };
    // Below and Top cover the same square, and Top, the later sibling, gets the press.
    UiImage& below = Image("Below", {100, 100}, {100, 100});
    below.sceneObject().Add<Recorder>();
    UiImage& top = Image("Top", {100, 100}, {100, 100});
    top.sceneObject().Add<Vanish>();
    top.sceneObject().Add<Recorder>();
    script().Press({150, 150}).Wait().MoveTo({170, 170}).Wait().Release({170, 170});
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Lines seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Top.down"), 0);  // Vanish ran first and took it all
    script().Click({150, 150});
    Frames(3);
    // There is no enter here, because Below was entered during the first gesture, once Top was
    // gone, and that line went with the earlier Take().
    EXPECT_EQ(Take(), (Lines{"Below.down", "Below.up", "Below.click"}));
}

TEST_F(PointerSystemTest, CastAllListsEverythingUnderThePointTopMostFirst) {
    Image("Back", {0, 0}, {400, 400});
    UiImage& hidden = Image("NotATarget", {0, 0}, {400, 400});
    hidden.SetRaycastTarget(false);
    Image("Front", {100, 100}, {100, 100});
    auto& topCanvas = Make("TopCanvas");
    auto* second = topCanvas.Add<Canvas>();
    // The higher sorting order puts this canvas above the fixture's. Popup covers 50 to 150 and
    // Front 100 to 200, so (120, 120) meets both of them and Back.
    second->SetSortingOrder(5);
    Image("Popup", {50, 50}, {100, 100}, &topCanvas.transform());
    Frames(1);
    auto names = [](const std::vector<PointerHit>& hits) {
        Lines out;
        for (const PointerHit& h : hits) out.push_back(h.object->name());
        return out;
    };
    PointerSystem& ps = PointerSystem::Get();
    EXPECT_EQ(names(ps.CastAll(Vec2{120, 120})), (Lines{"Popup", "Front", "Back"}));
    EXPECT_EQ(names(ps.CastAll(Vec2{300, 300})), (Lines{"Back"}));
    EXPECT_TRUE(ps.CastAll(Vec2{600, 600}).empty());

    script().MoveTo({300, 300});
    Frames(1);
    EXPECT_TRUE(ps.IsOverUi());
    EXPECT_TRUE(ps.IsOverUi(PointerEvent::kMouse));
    script().MoveTo({600, 600});
    Frames(1);
    EXPECT_FALSE(ps.IsOverUi());
    EXPECT_FALSE(ps.IsOverUi(PointerEvent::kMouse));
}

TEST_F(PointerSystemTest, OverlayCanvasesAreAboveWorldSpaceOnes) {
    MainCamera({0, 0, -10});
    auto& world = Make("World");
    auto* worldCanvas = world.Add<Canvas>();
    worldCanvas->SetMode(CanvasMode::WorldSpace);
    world.transform().SetPosition({0, 0, 0});
    // At this scale the 2000 unit canvas is 20 world units wide and high.
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    worldCanvas->rect()->SetSizeDelta({2000, 2000});
    UiImage& panel = Image("WorldPanel", {0, 0}, {2000, 2000}, &world.transform());
    // Stretched anchors with a zero size delta make the panel exactly as large as its canvas.
    panel.rect()->SetAnchors({0, 0}, {1, 1});
    panel.rect()->SetSizeDelta({0, 0});
    panel.rect()->SetPivot({0.5f, 0.5f});
    panel.rect()->SetAnchoredPosition({0, 0});
    Image("Hud", {300, 600}, {100, 100});
    Frames(1);
    auto hits = PointerSystem::Get().CastAll(Vec2{350, 650});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Hud");
    EXPECT_EQ(hits[1].object->name(), "WorldPanel");
    // The camera stands at z -10 and the canvas at 0, so the expected distance is 10 less the 0.3
    // of the near plane, 9.7.
    EXPECT_NEAR(hits[1].distance, 10 - 0.3f, 0.01f);  // from the near plane
    EXPECT_FALSE(hits[1].overlay);
}

TEST_F(PointerSystemTest, RoundedCornersDoNotTakeThePointer) {
    UiImage& plain = Image("Rounded", {100, 100}, {100, 100});
    auto& o = plain.sceneObject();
    // Leaves the rounded image as the only graphic on this object that can be hit.
    plain.SetEnabled(false);
    auto* rounded = o.Add<UiRoundedImage>();
    rounded->SetCornerRadii({40, 0, 0, 0});  // upper left only
    PointerSystem& ps = PointerSystem::Get();
    EXPECT_TRUE(ps.CastAll(Vec2{105, 105}).size() == 1);  // lower left is square
    // The arc of radius 40 is centred at (140, 160). This point is 35 px off on both axes, about
    // 49.5 px away and so outside; (135, 165) is about 7 px away and inside.
    EXPECT_TRUE(ps.CastAll(Vec2{105, 195}).empty());     // cut away
    EXPECT_EQ(ps.CastAll(Vec2{135, 165}).size(), 1u);    // inside the arc
    rounded->SetAllCornerRadii(10);
    EXPECT_FLOAT_EQ(rounded->cornerRadius(2), 10);
    // With radius 10 the lower right arc is centred at (190, 110), and this point is about 12.7 px
    // from it. The next point is just as low but on the straight part of the edge.
    EXPECT_TRUE(ps.CastAll(Vec2{199, 101}).empty());
    EXPECT_EQ(ps.CastAll(Vec2{150, 101}).size(), 1u);
}

TEST_F(PointerSystemTest, ButtonTintFollowsItsState) {
    int clicks = 0;
    UiButton& b = Button("B", {100, 100}, {100, 100}, &clicks);
    // Without a fade the tint reaches its new colour within the one frame each step runs.
    b.SetFadeDuration(0);
    UiGraphic* g = b.targetGraphic();
    ASSERT_NE(g, nullptr);
    script().MoveTo({150, 150});
    Frames(1);
    EXPECT_EQ(b.state(), UiButton::State::Highlighted);
    EXPECT_EQ(g->tint(), b.highlightedColor());
    script().Press({150, 150});
    Frames(1);
    EXPECT_EQ(g->tint(), b.pressedColor());
    // Switched off while held down: the disabled tint replaces the pressed one, and the release
    // that follows must not click.
    b.SetInteractable(false);
    Frames(1);
    EXPECT_EQ(g->tint(), b.disabledColor());
    script().Release({150, 150});
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // The authored colour is left alone: tints multiply over it.
    EXPECT_EQ(g->color(), Color::White());
    EXPECT_FLOAT_EQ(g->EffectiveAlpha(), b.disabledColor().a);
}

TEST_F(PointerSystemTest, TheDragControlFeedsTheHorizontalAxis) {
    UiImage& pad = Image("Pad", {0, 0}, {720, 400});
    // A fully transparent image still takes the pointer, so the pad can be invisible.
    pad.SetColor(Color::Clear());
    auto* control = pad.sceneObject().Add<UiDragControl>();
    control->SetSensitivity(7.2f);  // 0.01 per pixel on a 720 px screen
    std::vector<float> axis;
    script().Press({100, 100});
    for (float x : {130.f, 130.f, 80.f}) script().Wait().MoveTo({x, 100});
    script().Wait().Release({80, 100}).Wait().MoveTo({400, 100});
    // The axis is read after every frame because it holds that frame's movement alone: 30 px gives
    // 0.3, resting gives 0, 50 px back gives -0.5. The last move comes after the release and adds
    // nothing.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        axis.push_back(Input::Axis("Horizontal"));
    }
    const std::vector<float> expected{0, 0.3f, 0, -0.5f, 0, 0};
    ASSERT_EQ(axis.size(), expected.size());
    for (size_t i = 0; i < axis.size(); ++i) EXPECT_NEAR(axis[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(control->IsDragging());
    // A press elsewhere feeds nothing.
    script().Drag({100, 800}, {300, 800}, 2);
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        sum += Input::Axis("Horizontal");
    }
    EXPECT_EQ(sum, 0);
}

TEST_F(PointerSystemTest, DraggingAnInteractableSliderSetsItsValue) {
    UiImage& track = Image("Track", {100, 100}, {200, 20});
    auto* slider = track.sceneObject().Add<UiSlider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The press alone already sets the value. Over the 200 px track, x 250 is 150 px in, so 7.5
    // becomes 8, and x 400 lies beyond the right end at 300 and is held at the maximum.
    script().Press({150, 110}).Wait().MoveTo({250, 110}).Wait().MoveTo({400, 110}).Wait().Release({400, 110});
    Frames(1);
    EXPECT_EQ(slider->value(), 3);  // 50 of 200 px, rounded
    Frames(1);
    EXPECT_EQ(slider->value(), 8);
    Frames(1);
    EXPECT_EQ(slider->value(), 10);  // past the end
    slider->SetInteractable(false);
    script().Click({110, 110});
    Frames(3);
    EXPECT_EQ(slider->value(), 10);
}

}  // namespace

// A still mouse over nothing that handles hover is not cast; everything a cast could change
// still arrives: a hover handler that appears or moves under the still pointer, its exit, and
// a press at the same place.
TEST_F(PointerSystemTest, AStillPointerIsCastOnlyWhenSomethingCanDependOnIt) {
    int casts = 0;
    PointerSystem& ps = PointerSystem::Get();
    // Called with each cast and adds no hits, so it counts casts without changing what they find.
    int caster = ps.AddCaster([&casts](Vec2, std::vector<PointerHit>&) { ++casts; });
    Image("Plain", {100, 100}, {100, 100}).sceneObject().Add<UpOnly>();
    script().MoveTo({150, 150});
    Frames(2);
    // Drops the casts made while the pointer was moving into place; from here on it rests.
    casts = 0;
    Frames(5);
    EXPECT_EQ(casts, 0);
    EXPECT_TRUE(Take().empty());

    // A handler far away is enough to cast: the scene may bring it under the pointer.
    UiImage& card = Image("Card", {400, 400}, {100, 100});
    auto* hover = card.sceneObject().Add<HoverOnly>();
    EXPECT_EQ(Application::Current().LiveHoverReceivers(), 1);
    Frames(2);
    EXPECT_EQ(casts, 2);
    // Moves the card over the resting pointer at (150, 150). The enter comes from the card's
    // movement, with no input at all.
    card.rect()->SetAnchoredPosition({120, 120});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Card.enter"}));
    card.rect()->SetAnchoredPosition({400, 400});
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Card.exit"}));

    // Switched off, then destroyed: no receiver is left and the casts stop again.
    card.sceneObject().SetActive(false);
    EXPECT_EQ(Application::Current().LiveHoverReceivers(), 0);
    card.sceneObject().SetActive(true);
    EXPECT_EQ(Application::Current().LiveHoverReceivers(), 1);
    Destroy(hover);
    // Destroy() gets a frame to take effect before the receivers are counted again.
    Frames(1);
    EXPECT_EQ(Application::Current().LiveHoverReceivers(), 0);
    casts = 0;
    Frames(3);
    EXPECT_EQ(casts, 0);

    // A press where the pointer rests is cast and reaches what is under it.
    script().Click({150, 150});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Plain.up"}));
    EXPECT_GT(casts, 0);
    // The caster refers to a local counter, so it must be gone before the test returns.
    ps.RemoveCaster(caster);
}

// The hit of a pointer step that was not cast is cast when read, and from then on every step.
TEST_F(PointerSystemTest, TheHitOfAStillPointerIsCurrentWhenRead) {
    PointerSystem& ps = PointerSystem::Get();
    // A bare rectangle with no graphic gives the cast nothing to hit, and with no hover receiver
    // the resting pointer is not cast.
    UiRect& plain = Element("Plain", {100, 100}, {100, 100});
    script().MoveTo({150, 150});
    Frames(3);
    // Nothing here handles hover, so the new image does not cause a cast by itself. Reading the
    // pointer below has to bring the hit up to date.
    plain.sceneObject().Add<UiImage>();
    Frames(1);
    ASSERT_NE(ps.Pointer(PointerEvent::kMouse), nullptr);
    EXPECT_EQ(ps.Pointer(PointerEvent::kMouse)->hit.object.Get(), &plain.sceneObject());
    EXPECT_TRUE(ps.IsOverUi(PointerEvent::kMouse));
    plain.sceneObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(ps.IsOverUi(PointerEvent::kMouse));
    EXPECT_EQ(ps.Pointer(PointerEvent::kMouse)->hit.object.Get(), nullptr);
}
