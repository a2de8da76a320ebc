#pragma once
#include <array>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/UI/Rect.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Camera;
class Canvas;

// The layout rectangle of a UI element inside its parent's rectangle. Anchors are fractions of
// the parent rectangle (min and max corner); the pivot is the fraction of this rectangle that
// sits at the transform's position; the anchored position is the pivot's offset from the
// anchor reference point; the size is the anchors' span plus the size delta.
//
// The transform stays the truth for where the element is: moving it (a tween, a drag, setting
// its world position to a screen point on an overlay canvas) moves the element, and the move
// shows in anchoredPosition(). The layout moves an element only when its anchors, pivot or the
// parent rectangle change, and then keeps its anchored position. A rectangle whose parent has
// no rectangle (a world-space canvas) leaves its transform alone.
//
// When an element comes alive, its authored anchored position places it if its transform is
// still at the parent's origin (as content leaves it); an element already put somewhere else
// (instantiated at a screen point, placed by a pool, copied from a laid-out element) stays.
class UiRect final : public Component {
public:
    static void Reflect(TypeBuilder<UiRect>& type);

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The rectangle's size in its own units.
    Vec2 size() const;
    // Changes the size delta so that the size becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    // The rectangle in the element's local space (the pivot at the origin).
    Rect rect() const;
    // Lower left, upper left, upper right, lower right; screen pixels on an overlay canvas.
    std::array<Vec3, 4> WorldCorners() const;
    // The screen area the rectangle covers (through the canvas's camera on a world canvas).
    Rect ScreenRect() const;
    // The point of the rectangle's plane under a screen point, in local coordinates; false when
    // the plane is edge-on or behind the camera.
    bool ScreenToLocal(Vec2 screen, Vec2& local, float* distance = nullptr) const;
    // The same for a rectangle of a known root canvas (null: treated as an overlay).
    bool ScreenToLocal(Vec2 screen, const Canvas* canvas, Vec2& local, float* distance = nullptr) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A quick test for elements of overlay canvases: false when the screen point is surely
    // outside the rectangle (beyond the circle around it).
    bool MayContainOverlayPoint(Vec2 screen) const;

    // The root canvas this rectangle belongs to, or null.
    Canvas* canvas() const;
    UiRect* parentRect() const;

    void OnCreated() override;

private:
    friend class Canvas;
    // The anchor reference point in the parent's local space.
    Vec2 ReferencePoint() const;
    // Takes a move of the transform into the anchored position.
    void SyncFromTransform() const;
    void FirstPlacement();
    void ApplyPosition();
    void Reanchor();
    void RelayoutChildren();
    void AfterShapeChange();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};

    // Set by an overlay canvas for its own rectangle.
    bool _driven = false;
    Vec2 _drivenSize;

    mutable bool _applied = false;
    mutable Vec2 _appliedRef;
    mutable ObjectId _appliedParent;
    mutable uint32_t _seenVersion = 0;
};

}  // namespace Engine
