/*
 * Computes a lens and an offset for the virtual camera and moves it there over time. OnLateFrame
 * watches the island, the screen and the HUD; a change starts a few settle frames, each of which
 * calls Refresh. Refresh takes the island's box corners, the free screen area and a pose, lets
 * Frame solve for the narrowest lens, and stores the result as targets. Ease then closes in on
 * those targets each frame, so Refresh has to succeed once before Ease does anything.
 */
#include "Game/Cameras/IslandFraming.h"

#include <algorithm>
#include <cmath>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Box3.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderView.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiRect.h"
#include "Game/Cameras/BoardFraming.h"
#include "Game/Match/ConfigLevel.h"

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Counted down in the same late frame that sets it: 2 means the frame of the change and the one
// after.
constexpr int kSettleFrames = 2;

// Inactive islands are passed over, so a tagged but hidden one is not framed; null when none is
// active.
Engine::SceneObject* FindIsland() {
    for (Engine::SceneObject* o : Engine::Scene::FindAllByTag("Island"))
        if (o->IsActiveInTree()) return o;
    return nullptr;
}

}  // namespace

void IslandFraming::Reflect(Engine::TypeBuilder<IslandFraming>& t) {
    t.Field("camera", &IslandFraming::camera, "the real camera that shows this virtual camera")
        .Field("hud", &IslandFraming::hud, "HUD controls shown during the fight; the island is framed beside them")
        .Field("margin", &IslandFraming::margin, "part of the free area kept clear on each side")
        .Field("unitHeight", &IslandFraming::unitHeight, "world height above the island kept in view for the units")
        .Field("minFieldOfView", &IslandFraming::minFieldOfView, "narrowest vertical field of view, degrees")
        .Field("maxFieldOfView", &IslandFraming::maxFieldOfView, "widest vertical field of view, degrees")
        .Field("easeRate", &IslandFraming::easeRate, "per second: how fast a new framing is taken (0: at once)");
}

std::vector<Vec3> IslandFraming::IslandCorners() const {
    std::vector<Vec3> out;
    const Engine::SceneObject* island = FindIsland();
    if (!island) return out;
    bool any = false;
    Engine::Box3 box;
    for (const Engine::RenderView* view : island->FindAllInChildren<Engine::RenderView>()) {
        if (!view->sceneObject().IsActiveInTree() || BoardFraming::PartOfUnit(view->sceneObject())) continue;
        const Engine::Box3 b = view->bounds();
        // The first bounds replace the box, so that its default contents do not count as part of
        // the island.
        if (!any) box = b, any = true;
        else box.GrowToInclude(b);
    }
    if (!any) return out;
    // Raises only the top: with the highest point at y 3 and unitHeight 2 the box reaches 5, its
    // base unchanged.
    box.GrowToInclude(box.Max() + Vec3{0, unitHeight, 0});
    const Vec3 lo = box.Min(), hi = box.Max();
    // Each bit of `i` picks low or high on one axis: 5 (binary 101) is high x, low y, high z.
    for (int i = 0; i < 8; ++i) out.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    return out;
}

IslandFraming::Framing IslandFraming::Frame(const std::vector<Vec3>& points, Vec3 from, Vec3 right, Vec3 up,
                                            Vec3 forward, float aspect, Rect area, float nearClip) {
    Framing out;
    // Written as negated comparisons so that NaN is refused too; the result then keeps field of
    // view 0, which Refresh takes as failure.
    if (!(aspect > 0) || !(area.width > 0) || !(area.height > 0)) return out;
    struct Seen {
        float x, y, z;
    };
    std::vector<Seen> seen;
    for (Vec3 p : points) {
        const Vec3 d = p - from;
        const Seen s{Vec3::Dot(d, right), Vec3::Dot(d, up), Vec3::Dot(d, forward)};
        if (s.z > nearClip) seen.push_back(s);  // a point behind the camera no lens shows
    }
    if (seen.empty()) return out;
    // A point at camera coordinates (x, y, z) shows at viewport x 0.5 + (x - sx) / (2 z tanH)
    // after a shift sx: inside [x0, x1] while x - (2 x1 - 1) z tanH <= sx <= x - (2 x0 - 1) z tanH,
    // and likewise along y with tanV. Both bounds are linear in the lens, so the narrowest lens
    // for which some shift fits every point is found by halving.
    auto fits = [&](float tanV, float* sx, float* sy) {
        const float tanH = tanV * aspect;
        float ax = -1e30f, bx = 1e30f, ay = -1e30f, by = 1e30f;
        for (const Seen& s : seen) {
            // For x 2, z 10, tanH 0.5 and an area from 0.1 to 0.9, the shift must lie between 2 -
            // 0.8 * 5 = -2 and 2 + 0.8 * 5 = 6. Every point narrows that interval, and the lens
            // fits while it is not empty.
            ax = std::max(ax, s.x - (2 * area.xMax() - 1) * s.z * tanH);
            bx = std::min(bx, s.x - (2 * area.x - 1) * s.z * tanH);
            ay = std::max(ay, s.y - (2 * area.yMax() - 1) * s.z * tanV);
            by = std::min(by, s.y - (2 * area.y - 1) * s.z * tanV);
        }
        // The middle of the allowed interval shares the spare room equally between both sides.
        if (sx) *sx = 0.5f * (ax + bx);
        if (sy) *sy = 0.5f * (ay + by);
        return ax <= bx && ay <= by;
    };
    // Doubles the tangent until a lens fits, giving up beyond 1e4, where nothing is framed.
    float lo = 0, hi = 1;
    while (!fits(hi, nullptr, nullptr)) {
        hi *= 2;
        if (hi > 1e4f) return out;
    }
    // `hi` fits at every step, so the search must end on `hi` and not on the middle.
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (fits(mid, nullptr, nullptr) ? hi : lo) = mid;
    }
    // Called once more for the shifts that belong to the chosen lens; a tangent of 1 then gives 90
    // degrees.
    fits(hi, &out.shiftRight, &out.shiftUp);
    out.fieldOfView = 2 * std::atan(hi) * 57.29578f;
    return out;
}

bool IslandFraming::Refresh() {
    Engine::Camera* cam = camera.Get();
    auto* vcam = Get<Engine::VirtualCamera>();
    if (!cam || cam->orthographic() || !vcam) return false;
    const auto corners = IslandCorners();
    if (corners.empty()) return false;
    const Vec2 pixels = cam->pixelSize();
    if (!(pixels.x > 0 && pixels.y > 0)) return false;
    Rect free = BoardFraming::FreeAreaBeside(hud, BoardFraming::FreeCut::TopOrBottom);
    // A free width of 1000 with margin 0.04 loses 40 on each side and keeps 920.
    const float mx = free.width * margin, my = free.height * margin;
    free = {free.x + mx, free.y + my, free.width - 2 * mx, free.height - 2 * my};
    const Rect area{free.x / pixels.x, free.y / pixels.y, free.width / pixels.x, free.height / pixels.y};

    // Framed for the closest the camera comes by itself (the level's zoom once every boat is
    // out), from the authored offset.
    Engine::FramingBody& body = vcam->body();
    // Captured once, before the first write below: read again later, the offset would already hold
    // a framing's shift, and shifts would pile up.
    if (!_hasBaseOffset) _baseOffset = body.trackedObjectOffset, _hasBaseOffset = true;
    const float distance = body.cameraDistance;
    // With distance 60 and zoom 45 the pose is taken at 45; a camera already at 30 stays at 30. A
    // zoom of 0 or less is ignored.
    if (const ConfigLevel* level = Engine::Scene::FindFirst<ConfigLevel>(); level && level->zoomValue > 0)
        body.cameraDistance = std::min(distance, level->zoomValue);
    const Vec3 offset = body.trackedObjectOffset;
    body.trackedObjectOffset = _baseOffset;
    const Engine::CameraState pose = vcam->State();
    // The distance and offset were changed only to get the pose; they are put back so that zooming
    // and easing go on from their current values.
    body.cameraDistance = distance;
    body.trackedObjectOffset = offset;

    Vec3 right = pose.rotation * Vec3::Right(), up = pose.rotation * Vec3::Up();
    const Vec3 forward = pose.rotation * Vec3::Forward();
    // The screen's own directions, whatever the handedness of the projection.
    const Engine::Transform& ct = cam->transform();
    // A point slightly to the camera's right that shows left of the middle means a mirrored view,
    // so the axis is flipped.
    if (cam->WorldToViewport(ct.position() + ct.forward() + ct.right() * 0.01f).x < 0.5f) right = right * -1.0f;
    if (cam->WorldToViewport(ct.position() + ct.forward() + ct.up() * 0.01f).y < 0.5f) up = up * -1.0f;
    const Framing framing = Frame(corners, pose.position, right, up, forward, cam->aspect(), area, cam->nearClip());
    if (!(framing.fieldOfView > 0)) return false;
    _targetFov = std::clamp(framing.fieldOfView, minFieldOfView, maxFieldOfView);
    // A clamped lens keeps the shift of the framed one: the island stays in the free area's middle.
    _targetOffset = _baseOffset + right * framing.shiftRight + up * framing.shiftUp;
    vcam->SetOverrideLens(true);
    if (!_framed || !(easeRate > 0)) {  // otherwise OnLateFrame eases towards it
        vcam->SetFieldOfView(_targetFov);
        body.trackedObjectOffset = _targetOffset;
    }
    // Set after the test above, so that the first framing is taken at once and later ones are
    // eased.
    _framed = true;
    return true;
}

void IslandFraming::Ease(float dt) {
    auto* vcam = Get<Engine::VirtualCamera>();
    if (!_framed || !vcam || !(easeRate > 0) || !(dt > 0)) return;
    // Exponential easing covers the same share per second at any frame rate: rate 3 at 1/60 s
    // gives about 0.049, and `k` stays below 1, so the target is not overshot.
    const float k = 1 - std::exp(-easeRate * dt);
    Engine::FramingBody& body = vcam->body();
    vcam->SetFieldOfView(vcam->fieldOfView() + (_targetFov - vcam->fieldOfView()) * k);
    body.trackedObjectOffset = body.trackedObjectOffset + (_targetOffset - body.trackedObjectOffset) * k;
}

void IslandFraming::OnEnabled() { _settle = kSettleFrames; }

void IslandFraming::OnLateFrame() {
    // Once the framed island is gone, the search repeats each frame until another is active.
    if (!_island.Get()) {
        if (Engine::SceneObject* island = FindIsland()) {
            _island = island;
            _settle = kSettleFrames;
        }
    }
    // One bit per active control: the first and third give 5. The limit of 32 keeps the shift
    // within the mask's width.
    uint32_t shown = 0;
    for (size_t i = 0; i < hud.size() && i < 32; ++i)
        if (const Engine::UiRect* control = hud[i].Get(); control && control->sceneObject().IsActiveInTree())
            shown |= 1u << i;
    if (Engine::Screen::Version() != _seenScreen || shown != _seenHud) {
        _seenScreen = Engine::Screen::Version();
        _seenHud = shown;
        _settle = kSettleFrames;
    }
    if (_settle > 0) {
        --_settle;
        Refresh();
    }
    // Runs after Refresh, so each step heads for the newest targets.
    Ease(Engine::Time::Delta());
}

ENGINE_REGISTER(IslandFraming, Engine::Component)
