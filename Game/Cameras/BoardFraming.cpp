/*
 * Moves a perspective camera, without turning it, so that the unlocked boats fill the screen area
 * left free by the HUD. OnLateFrame watches the screen version and the set of unlocked boats, and
 * a change starts a short run of Refresh calls. Refresh collects the boats' bounds, turns the free
 * area into viewport fractions and lets FramedPosition compute the position, which also becomes
 * the rest position of a ZoomCamera on the same object.
 */
#include "Game/Cameras/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderView.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiRect.h"
#include "Game/Board/BoatMergeHub.h"
#include "Game/Board/MergerHub.h"
#include "Game/Cameras/ZoomCamera.h"
#include "Game/Units/BotRoot.h"

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Number of frames that reframe after a change, counting the frame that notices it.
constexpr int kSettleFrames = 2;

float Area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

// Rectangles that do not meet give a size of zero instead of a negative one, so Area reports 0 and
// the caller can skip them.
Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 hi{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
    return Rect::FromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

}  // namespace

void BoardFraming::Reflect(Engine::TypeBuilder<BoardFraming>& t) {
    t.Field("mergeHub", &BoardFraming::mergeHub, "merge board whose unlocked boats are framed")
        .Field("hud", &BoardFraming::hud, "HUD controls shown during the merge stage; the boats are framed in the screen area they leave free")
        .Field("margin", &BoardFraming::margin, "fraction of the free area's width and height kept clear on each side, 0..1")
        .Field("unitHeight", &BoardFraming::unitHeight, "metres above the boats kept in view for the units standing on them");
}

// The walk starts at the object itself and climbs through its parents, so a renderer nested deep
// inside a unit is recognised too.
bool BoardFraming::PartOfUnit(const Engine::SceneObject& o) {
    for (const Engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->sceneObject().Get<BotRoot>()) return true;
    return false;
}

// Controls are taken in turn, each against what the earlier ones left, so one lying in a strip
// already given up costs nothing more. In a free area of 1000 by 2000, a full-width bar from y 0
// to 300 leaves 1000 by 1700 above it; the other three cuts would leave nothing.
Rect BoardFraming::FreeAreaBeside(const std::vector<Engine::Ptr<Engine::UiRect>>& controls, FreeCut rule) {
    Rect free = Engine::Screen::SafeArea();
    for (const auto& entry : controls) {
        const Engine::UiRect* control = entry.Get();
        if (!control || !control->sceneObject().IsActiveInTree()) continue;
        const Rect r = Intersection(control->ScreenRect(), free);
        if (Area(r) <= 0) continue;
        // Give up the strip between the control and an edge of the free area: the cut that
        // keeps the most of it, or the one along the nearer of the top and bottom edges.
        const Rect cuts[] = {
            Rect::FromMinMax({free.x, r.yMax()}, free.max()),          // control along the bottom
            Rect::FromMinMax(free.min(), {free.xMax(), r.y}),          // along the top
            Rect::FromMinMax({r.xMax(), free.y}, free.max()),          // along the left
            Rect::FromMinMax(free.min(), {r.x, free.yMax()}),          // along the right
        };
        // Same order as cuts, so one index serves both. Under TopOrBottom only the first two
        // compete, and a tie goes to the bottom.
        const float gaps[] = {r.y - free.y, free.yMax() - r.yMax(), r.x - free.x, free.xMax() - r.xMax()};
        size_t best = 0;
        for (size_t i = 1; i < (rule == FreeCut::TopOrBottom ? 2u : 4u); ++i)
            if (rule == FreeCut::TopOrBottom ? gaps[i] < gaps[best] : Area(cuts[i]) > Area(cuts[best])) best = i;
        free = cuts[best];
    }
    return free;
}

// Units are left out so that placing or removing one does not shift the camera; unitHeight
// reserves room for them instead. A boat with no active renderer of its own adds no box.
std::vector<Engine::Box3> BoardFraming::UnlockedBoatBounds() const {
    std::vector<Engine::Box3> out;
    const MergerHub* hub = mergeHub.Get();
    if (!hub) return out;
    for (const auto& entry : hub->boats) {
        const BoatMergeHub* boat = entry.Get();
        if (!boat || boat->locked) continue;
        bool any = false;
        Engine::Box3 box;
        for (const Engine::RenderView* view : boat->sceneObject().FindAllInChildren<Engine::RenderView>()) {
            if (!view->sceneObject().IsActiveInTree() || PartOfUnit(view->sceneObject())) continue;
            if (boat->lockSprite && &view->sceneObject() == boat->lockSprite.Get()) continue;
            const Engine::Box3 b = view->bounds();
            // The first bounds replace the box outright, so its default value never becomes part
            // of the result.
            if (!any) box = b, any = true;
            else box.GrowToInclude(b);
        }
        if (!any) continue;
        // Only the top rises: a boat whose highest point is at 1 with a unitHeight of 2 gets a box
        // reaching 3.
        box.GrowToInclude(box.Max() + Vec3{0, unitHeight, 0});
        out.push_back(box);
    }
    return out;
}

// Returns the most forward position from which all points fit the area, or `from` when there is no
// usable answer. The three directions must be perpendicular unit vectors, and area is in viewport
// fractions.
Vec3 BoardFraming::FramedPosition(const std::vector<Vec3>& points, Vec3 from, Vec3 right, Vec3 up, Vec3 forward,
                                  float verticalFovDeg, float aspect, Rect area, float nearClip) {
    if (points.empty() || !(aspect > 0) || !(verticalFovDeg > 0 && verticalFovDeg < 180)) return from;
    // Half the view's height at depth 1, from half the angle converted to radians.
    const float tanV = std::tan(verticalFovDeg * 0.017453292f / 2);
    const float tanH = tanV * aspect;
    // A point at camera coordinates (x, y, z) shows at viewport x 0.5 + x / (2 z tanH): inside
    // [x0, x1] while (2 x0 - 1) tanH z <= x <= (2 x1 - 1) tanH z. Moving the camera by (cx, cy,
    // cz) along its axes keeps this linear in the move, so the nearest place that fits every
    // point has a closed form per axis.
    const float loX = (2 * area.x - 1) * tanH, hiX = (2 * area.xMax() - 1) * tanH;
    const float loY = (2 * area.y - 1) * tanV, hiY = (2 * area.yMax() - 1) * tanV;
    // An area without width or height cannot hold the points, as happens when a margin of 0.5 uses
    // up the whole free area.
    if (!(hiX > loX) || !(hiY > loY)) return from;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float ax = -kInf, bx = kInf, ay = -kInf, by = kInf, nearest = kInf;
    for (Vec3 p : points) {
        const Vec3 d = p - from;
        const float x = Vec3::Dot(d, right), y = Vec3::Dot(d, up), z = Vec3::Dot(d, forward);
        // ax and bx bound the sideways move: cx must lie between ax + hiX * cz and bx + loX * cz
        // for every point. ay and by do the same for the vertical move.
        ax = std::max(ax, x - hiX * z);
        bx = std::min(bx, x - loX * z);
        ay = std::max(ay, y - hiY * z);
        by = std::min(by, y - loY * z);
        nearest = std::min(nearest, z);
    }
    // The bounds close in as the camera advances, and the largest allowed cz is where the first
    // pair meets. With limits of -1 and 1 and points at x -2 and 2, depth 10, ax is -8 and bx is
    // 8, so cz is 8 and the points end at depth 2, right on the edges. The last term keeps the
    // nearest point from passing the near plane; a negative cz backs the camera away.
    float cz = std::min({(bx - ax) / (hiX - loX), (by - ay) / (hiY - loY), nearest - nearClip});
    // The middle of the permitted range, which centres the boats along the axis that still has
    // room to spare.
    const float cx = 0.5f * ((ax + hiX * cz) + (bx + loX * cz));
    const float cy = 0.5f * ((ay + hiY * cz) + (by + loY * cz));
    const Vec3 at = from + right * cx + up * cy + forward * cz;
    return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) ? at : from;
}

// False means the camera was left untouched. True means a position was applied, even if
// FramedPosition could only return the old one.
bool BoardFraming::Refresh() {
    Engine::Camera* cam = Get<Engine::Camera>();
    if (!cam || cam->orthographic()) return false;
    const auto boxes = UnlockedBoatBounds();
    if (boxes.empty()) return false;
    std::vector<Vec3> corners;
    corners.reserve(boxes.size() * 8);
    for (const Engine::Box3& b : boxes) {
        const Vec3 lo = b.Min(), hi = b.Max();
        // The bits of i choose the corner: 5 takes the high x, low y and high z. A box lies inside
        // the view when its eight corners do.
        for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    }
    const Vec2 pixels = cam->pixelSize();
    if (!(pixels.x > 0 && pixels.y > 0)) return false;
    Rect free = FreeArea();
    // A margin of 0.05 on a width of 1000 clears 50 on each side and leaves 900.
    const float mx = free.width * margin, my = free.height * margin;
    free = {free.x + mx, free.y + my, free.width - 2 * mx, free.height - 2 * my};
    const Rect area{free.x / pixels.x, free.y / pixels.y, free.width / pixels.x, free.height / pixels.y};

    Engine::Transform& t = transform();
    const Vec3 from = t.position(), forward = t.forward();
    // The screen's own directions, whatever the handedness of the projection.
    Vec3 right = t.right(), up = t.up();
    // FramedPosition expects x to grow rightwards and y upwards in the viewport. A point slightly
    // to the side of the view's centre shows which way each axis really runs, and a reversed one
    // is flipped.
    if (cam->WorldToViewport(from + forward + right * 0.01f).x < 0.5f) right = right * -1.0f;
    if (cam->WorldToViewport(from + forward + up * 0.01f).y < 0.5f) up = up * -1.0f;
    const Vec3 at = FramedPosition(corners, from, right, up, forward, cam->fieldOfView(), cam->aspect(), area, cam->nearClip());
    t.SetPosition(at);
    if (ZoomCamera* zoom = Get<ZoomCamera>()) zoom->SetRestPosition(at);
    return true;
}

void BoardFraming::OnLateFrame() {
    // One bit per unlocked boat, so boats 0 and 2 give 5. The loop stops at 32 because a wider
    // shift would not fit the mask.
    uint32_t boats = 0;
    if (const MergerHub* hub = mergeHub.Get())
        for (size_t i = 0; i < hub->boats.size() && i < 32; ++i)
            if (const BoatMergeHub* b = hub->boats[i].Get(); b && !b->locked) boats |= 1u << i;
    if (Engine::Screen::Version() != _seenScreen || boats != _seenBoats) {
        _seenScreen = Engine::Screen::Version();
        _seenBoats = boats;
        // A further change during the run starts the count again.
        _settle = kSettleFrames;
    }
    if (_settle <= 0) return;
    --_settle;
    Refresh();
}

ENGINE_REGISTER(BoardFraming, Engine::Component)
