/*
 * Turns anchors, pivot, offset and size delta into a transform position, and reads moves of the
 * transform back into the offset. The link between the two directions is the reference point,
 * parent and transform version remembered at the last placement. Shape setters therefore follow a
 * fixed order: take in a pending move, change the value, place the element, then lay out the
 * rectangles below. Sizes are computed on demand up the parent chain, while positions are pushed
 * down. The screen tests at the end work from the resulting transform.
 */
#include "Engine/UI/UiRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/detail/ExactComponent.h"

namespace Engine {

ENGINE_REGISTER(UiRect, Component)

void UiRect::Reflect(TypeBuilder<UiRect>& type) {
    type.Field("anchorMin", &UiRect::_anchorMin,
               "lower left anchor as fractions (0..1) of the parent rectangle, (0,0) its lower left corner")
        .Field("anchorMax", &UiRect::_anchorMax,
               "upper right anchor as fractions (0..1) of the parent; equal to anchorMin pins a fixed size, apart "
               "stretches the element with the parent")
        .Field("pivot", &UiRect::_pivot,
               "point of this rectangle, as fractions (0..1) of it, that sits at the anchored position; (0.5,0.5) "
               "is the centre")
        .Field("anchoredPosition", &UiRect::_anchoredPosition,
               "offset in canvas units of the pivot from the anchors' reference point (x right, y up); at start it "
               "places the element only if its transform is still at the parent's origin")
        .Field("sizeDelta", &UiRect::_sizeDelta,
               "canvas units added to the anchors' span: the size itself when both anchors are equal, a margin "
               "(negative shrinks) when they are apart");
}

UiRect* UiRect::parentRect() const {
    // Just the direct parent is asked; a rectangle further up is not looked for.
    Transform* p = transform().parent();
    return p ? ExactComponent<UiRect>(p->sceneObject()) : nullptr;
}

Canvas* UiRect::canvas() const { return Canvas::Of(sceneObject()); }

// Recurses through the parents until a driven rectangle or one without a parent rectangle. With a
// parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 400 - 20 = 380.
// Without a parent rectangle the size delta is the size.
Vec2 UiRect::size() const {
    if (_driven) return _drivenSize;
    UiRect* p = parentRect();
    Vec2 parentSize = p ? p->size() : Vec2{};
    return Vec2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

void UiRect::SetSize(Vec2 target) {
    UiRect* p = parentRect();
    Vec2 parentSize = p ? p->size() : Vec2{};
    // The inverse of size(): for a width of 300 with anchors spanning 400 the delta becomes -100.
    SetSizeDelta(target - Vec2::Scale(parentSize, _anchorMax - _anchorMin));
}

Rect UiRect::rect() const {
    Vec2 s = size();
    // A 200 by 100 rectangle with pivot (0.5, 0) runs from -100 to 100 in x and from 0 to 100 in
    // y.
    Vec2 min = -Vec2::Scale(s, _pivot);
    return {min.x, min.y, s.x, s.y};
}

Vec2 UiRect::ReferencePoint() const {
    UiRect* p = parentRect();
    if (!p) return {};
    Vec2 ps = p->size();
    // Local positions are measured from the parent's pivot, so the parent's lower left corner lies
    // at minus its size times its pivot. For a parent 800 wide with a centred pivot that is -400;
    // anchors 0.25 and 0.75 then lie at -200 and 200, and this element's pivot picks the point
    // between them.
    Vec2 pmin = -Vec2::Scale(ps, p->_pivot);
    Vec2 amin = pmin + Vec2::Scale(ps, _anchorMin);
    Vec2 amax = pmin + Vec2::Scale(ps, _anchorMax);
    return amin + Vec2::Scale(amax - amin, _pivot);
}

// Const because the getter anchoredPosition() needs it; the fields it writes are mutable.
void UiRect::SyncFromTransform() const {
    if (_driven) return;
    if (!_applied) {
        const_cast<UiRect*>(this)->FirstPlacement();
        return;
    }
    const Transform& t = transform();
    ObjectId parent = t.parent() ? t.parent()->id() : ObjectId{};
    if (parent != _appliedParent) {
        // New parent (or none yet): the element stays where the transform put it.
        _appliedRef = ReferencePoint();
        _appliedParent = parent;
        _applied = true;
        _anchoredPosition = t.localPosition().XY() - _appliedRef;
        _seenVersion = t.version();
        return;
    }
    // The offset is measured from the reference of the last placement, not a fresh one, so a move
    // is not mixed up with a change of layout. With a remembered reference of 100 and the
    // transform moved to 130, the offset becomes 30.
    if (t.version() != _seenVersion) {
        _anchoredPosition = t.localPosition().XY() - _appliedRef;
        _seenVersion = t.version();
    }
}

void UiRect::ApplyPosition() {
    if (_driven) return;
    Transform& t = transform();
    Vec2 ref = ReferencePoint();
    Vec3 local = t.localPosition();
    Vec2 want = ref + _anchoredPosition;
    // Depth is kept, and an element already in place is not written to.
    if (local.XY() != want) t.SetLocalPosition({want.x, want.y, local.z});
    _appliedRef = ref;
    _appliedParent = t.parent() ? t.parent()->id() : ObjectId{};
    _applied = true;
    // Read after the write above, so the layout's own move is not taken for one from outside.
    _seenVersion = t.version();
}

// Runs after the parent's shape has changed. The sync still uses the old reference and so rescues
// a pending move before the element is placed against the new one.
void UiRect::Reanchor() {
    SyncFromTransform();
    ApplyPosition();
}

void UiRect::RelayoutChildren() {
    struct Walk {
        static void Go(Transform& t) {
            for (Transform* c : t.children()) {
                UiRect* r = ExactComponent<UiRect>(c->sceneObject());
                if (!r) continue;  // a child without a rectangle hides its subtree from layout
                // The parent is placed before its children. The recursion goes on even if this
                // element did not move, since its size may have changed with the parent's.
                r->Reanchor();
                Go(*c);
            }
        }
    };
    Walk::Go(transform());
}

void UiRect::AfterShapeChange() {
    ApplyPosition();
    RelayoutChildren();
}

void UiRect::SetAnchorMin(Vec2 v) {
    // Has to come before the new value is stored: the placement that follows overwrites the
    // transform, and a move not yet taken in would be lost. The other setters do the same.
    SyncFromTransform();
    _anchorMin = v;
    AfterShapeChange();
}

void UiRect::SetAnchorMax(Vec2 v) {
    SyncFromTransform();
    _anchorMax = v;
    AfterShapeChange();
}

// Sets both corners in one pass, so the subtree is laid out once and never with one old and one
// new anchor.
void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    _anchorMin = min;
    _anchorMax = max;
    AfterShapeChange();
}

void UiRect::SetPivot(Vec2 v) {
    SyncFromTransform();
    _pivot = v;
    AfterShapeChange();
}

void UiRect::SetSizeDelta(Vec2 v) {
    SyncFromTransform();
    _sizeDelta = v;
    AfterShapeChange();
}

Vec2 UiRect::anchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void UiRect::SetAnchoredPosition(Vec2 p) {
    SyncFromTransform();
    _anchoredPosition = p;
    // No relayout of the children: their positions are relative to this element, whose size and
    // pivot stay the same.
    ApplyPosition();
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.ToWorld({r.x, r.y, 0}), t.ToWorld({r.x, r.yMax(), 0}), t.ToWorld({r.xMax(), r.yMax(), 0}),
            t.ToWorld({r.xMax(), r.y, 0})};
}

// The axis-aligned box around the four projected corners, so for a rotated element it is larger
// than the element itself.
Rect UiRect::ScreenRect() const {
    auto corners = WorldCorners();
    Canvas* c = canvas();
    // Without a camera, the world x and y are taken as screen coordinates.
    Camera* cam = c && c->mode() == CanvasMode::WorldSpace ? c->eventCamera() : nullptr;
    // Inverted infinities let the first corner set both bounds.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec3 p : corners) {
        Vec2 s = cam ? cam->WorldToScreen(p).XY() : p.XY();
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

bool UiRect::ScreenToLocal(Vec2 screen, Vec2& local, float* distance) const {
    return ScreenToLocal(screen, canvas(), local, distance);
}

// Intersects a ray with the rectangle's plane. The outputs are written on success alone; on false
// they keep their old values.
bool UiRect::ScreenToLocal(Vec2 screen, const Canvas* c, Vec2& local, float* distance) const {
    Vec3 origin, direction;
    if (c && c->mode() == CanvasMode::WorldSpace) {
        Camera* cam = c->eventCamera();
        if (!cam) return false;
        Ray ray = cam->RayFromScreen(screen);
        origin = ray.origin;
        direction = ray.direction;
    } else {
        // Overlay canvases live in screen pixels: look straight along +Z at the point.
        origin = {screen.x, screen.y, -1e6f};
        direction = {0, 0, 1};
    }
    const Transform& t = transform();
    Vec3 normal = t.forward();
    float denom = Vec3::Dot(direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    // Distance along the ray to the plane. An overlay element at z 0 that faces along +Z gives
    // 1e6, because the ray starts at z -1e6.
    float d = Vec3::Dot(t.position() - origin, normal) / denom;
    if (d < 0) return false;
    Vec3 p = t.ToLocal(origin + direction * d);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = p.XY();
    if (distance) *distance = d;
    return true;
}

bool UiRect::MayContainOverlayPoint(Vec2 screen) const {
    const Mat4& m = transform().localToWorld();
    Rect r = rect();
    Vec3 centre = m.MultiplyPoint3x4(Vec3{r.center(), 0});
    Vec3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]};
    // By the triangle inequality this is at least half the diagonal, even for a skewed element. An
    // unscaled 100 by 50 rectangle gets 75, where half its diagonal is about 56, so the circle may
    // admit points outside but does not lose one inside.
    float radius = 0.5f * (ax.Length() * std::fabs(r.width) + ay.Length() * std::fabs(r.height));
    Vec2 d = screen - centre.XY();
    // Squared lengths avoid a root; the small slack absorbs rounding at the rim.
    return d.SqrLength() <= radius * radius + 1e-3f;
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void UiRect::FirstPlacement() {
    // Content places elements by their anchored positions and leaves the transform at the
    // parent's origin. An element whose transform was put elsewhere (instantiated at a point,
    // placed by a pool before it came alive, a copy of a laid-out element) stays where it was
    // put; so does a rectangle without a parent rectangle.
    const Transform& t = transform();
    if (parentRect() && t.localPosition().XY() == Vec2{}) {
        ApplyPosition();
        return;
    }
    // Same bookkeeping as ApplyPosition, but the offset follows the transform: at 80 with a
    // reference of 50 it becomes 30.
    _appliedRef = parentRect() ? ReferencePoint() : Vec2{};
    _appliedParent = t.parent() ? t.parent()->id() : ObjectId{};
    _applied = true;
    _anchoredPosition = t.localPosition().XY() - _appliedRef;
    _seenVersion = t.version();
}

void UiRect::OnCreated() {
    // A setter or anchoredPosition() may have placed the element already through
    // SyncFromTransform; a second placement would be redundant.
    if (!_applied) FirstPlacement();
}

}  // namespace Engine
