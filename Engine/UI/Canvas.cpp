/*
 * Fits a screen overlay canvas to the screen and keeps the UI system's canvas lists in step with
 * the component's state. OnEnabled and the layout setters lead to Refresh, which takes the factor
 * from ComputeScale, places the transform, drives the size of the rectangle beside it and lays out
 * the children when that size changes. Refresh remembers what it last placed, so repeated calls
 * cost little; code that makes that memory stale must clear _placed first. World-space canvases
 * pass through Refresh untouched and keep their authored rectangle.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/detail/ExactComponent.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/detail/UiSystem.h"

namespace Engine {

namespace {
// The lambda runs during static initialisation, so the enum names are registered as a side effect
// of initialising this constant.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<CanvasMode>({{"ScreenOverlay", 0}, {"WorldSpace", 1}});
    RegisterEnum<CanvasScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(Canvas, Component)

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("mode", &Canvas::_mode,
               "ScreenOverlay: covers the screen, drawn over the 3D picture and places its own object; "
               "WorldSpace: an object of the scene (bars over units), sized by its rectangle, drawn by the cameras")
        .Field("scaleMode", &Canvas::_scaleMode,
               "overlay only: ScaleWithScreenSize scales the layout from referenceResolution to the screen; "
               "ConstantPixelSize uses scaleFactor whatever the screen")
        .Field("referenceResolution", &Canvas::_referenceResolution,
               "screen size in pixels (width, height) the layout is authored for, under ScaleWithScreenSize; a "
               "component of 0 or less scales by 1")
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight,
               "0..1 under ScaleWithScreenSize: 0 follows the screen width, 1 the height, values between blend "
               "(logarithmically); values outside count as 0 or 1")
        .Field("scaleFactor", &Canvas::_scaleFactor,
               "screen pixels per canvas unit under ConstantPixelSize, above 0 (the checker refuses 0 or less; "
               "such a value loaded anyway scales by 1)")
        .Field("sortingOrder", &Canvas::_sortingOrder,
               "overlay canvases draw and take the pointer in increasing order (higher on top); unused by "
               "world-space canvases")
        .Field("worldCamera", &Canvas::_worldCamera,
               "world-space only: the camera through which the pointer hits the canvas; unset (or switched off) "
               "uses the main camera. Drawing is by every camera that sees the canvas's layer")
        // Code goes through SetScaleFactor, which refuses such values; content writes the field as
        // it is, and a scale of 0 would divide the screen by nothing.
        .Validate([](const Canvas& c, std::vector<std::string>& problems) {
            // Written as a negated comparison so that NaN, which fails every comparison, is
            // reported as well.
            if (!(c._scaleFactor > 0) || !std::isfinite(c._scaleFactor))
                problems.push_back("scaleFactor must be a number above 0");
        });
}

// The early return also keeps an enabled canvas from being inserted into the overlay list twice.
void Canvas::SetMode(CanvasMode mode) {
    if (_mode == mode) return;
    _mode = mode;
    // Hands the size back to the authored rectangle; Refresh takes it over again if the new mode
    // is overlay and this is a root.
    if (UiRect* r = rect()) r->_driven = false;
    // A disabled canvas is in no list; OnEnabled will insert it according to the mode it has then.
    if (IsActiveAndEnabled()) {
        UiSystem& ui = UiSystem::Get();
        if (mode == CanvasMode::ScreenOverlay) UiSystem::Insert(ui._overlays, &Canvas::_overlaySlot, this);
        else UiSystem::Erase(ui._overlays, &Canvas::_overlaySlot, this);
    }
    _placed = false;
    Refresh();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    _scaleMode = mode;
    Refresh();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    _referenceResolution = r;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    _matchWidthOrHeight = Math::Clamp01(m);
    Refresh();
}

// Zero, negative and NaN values leave the old factor in place.
void Canvas::SetScaleFactor(float f) {
    _scaleFactor = f > 0 ? f : _scaleFactor;
    Refresh();
}

Camera* Canvas::worldCamera() const { return _worldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

Camera* Canvas::eventCamera() const {
    if (Camera* c = _worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

UiRect* Canvas::rect() const { return ExactComponent<UiRect>(sceneObject()); }

bool Canvas::IsRoot() const { return Of(sceneObject()) == this; }

// Walks all the way to the top and keeps overwriting the result, so the outermost enabled canvas
// wins. A disabled one is passed over: if the outer of two nested canvases is disabled, the inner
// one becomes the root.
Canvas* Canvas::Of(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = ExactComponent<Canvas>(t->sceneObject()); c && c->enabled()) root = c;
    return root;
}

float Canvas::ComputeScale() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize)
        return _scaleFactor > 0 && std::isfinite(_scaleFactor) ? _scaleFactor : 1.0f;
    Vec2 screen = Screen::Size();
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    // Blending logarithms treats doubling and halving as equal and opposite. A 1440x640 screen
    // with a 720x1280 reference has ratios 2 and 0.5; at match 0.5 the logs 1 and -1 cancel and
    // the scale is 1, where a plain average would give 1.25.
    float logW = std::log2(screen.x / _referenceResolution.x);
    float logH = std::log2(screen.y / _referenceResolution.y);
    // Clamped again because loaded content writes the field without going through the setter.
    return std::exp2(Math::LerpUnclamped(logW, logH, Math::Clamp01(_matchWidthOrHeight)));
}

float Canvas::scale() const { return _mode == CanvasMode::ScreenOverlay ? ComputeScale() : 1.0f; }

// An overlay's size is the screen divided by the scale: 1440x2560 at scale 2 is 720x1280 units. A
// world-space canvas without a rectangle has size zero.
Vec2 Canvas::size() const {
    if (_mode == CanvasMode::ScreenOverlay) return Screen::Size() / ComputeScale();
    UiRect* r = rect();
    return r ? r->size() : Vec2{};
}

void Canvas::Refresh() {
    if (_mode != CanvasMode::ScreenOverlay || !IsAlive()) return;
    UiRect* r = rect();
    if (!r || !IsRoot()) return;
    Vec2 screen = Screen::Size();
    float s = ComputeScale();
    Transform& t = transform();
    // The transform's version is part of the test, so a canvas moved by other code is put back at
    // the next call even if the screen is unchanged.
    if (_placed && screen == _placedScreen && s == _placedScale && t.version() == _placedVersion) return;
    t.SetPositionAndRotation(Vec3{screen * 0.5f, 0}, Quat::Identity());
    t.SetLocalScale({s, s, 1});
    r->_driven = true;
    r->_pivot = {0.5f, 0.5f};
    Vec2 size = screen / s;
    // Going from a 720x1280 to a 1440x2560 screen under the default reference changes the scale
    // but not the size in units, so the children need no new layout.
    bool resized = r->_drivenSize != size;
    r->_drivenSize = size;
    if (resized) r->RelayoutChildren();
    _placed = true;
    _placedScreen = screen;
    _placedScale = s;
    // Read after the writes above; an earlier reading would make the canvas's own placement look
    // like a foreign change and repeat it at each call.
    _placedVersion = t.version();
}

// Appends to out without clearing it. Each object's own graphics come before those of its
// children, and children go in sibling order, so later entries draw on top. An inactive object
// cuts off its whole subtree.
void Canvas::CollectGraphics(std::vector<UiGraphic*>& out) const {
    struct Walk {
        static void Go(const SceneObject& o, std::vector<UiGraphic*>& out) {
            if (!o.IsActiveInTree()) return;
            for (auto& c : o.components())
                if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
            for (Transform* child : o.transform().children()) Go(child->sceneObject(), out);
        }
    };
    Walk::Go(sceneObject(), out);
}

void Canvas::OnCreated() {
    if (!rect()) sceneObject().Add<UiRect>();
}

void Canvas::OnEnabled() {
    UiSystem& ui = UiSystem::Get();
    UiSystem::Insert(ui._canvases, &Canvas::_slot, this);
    if (_mode == CanvasMode::ScreenOverlay) UiSystem::Insert(ui._overlays, &Canvas::_overlaySlot, this);
    // OnDisabled released the rectangle, so without this Refresh could find the screen and
    // transform unchanged and return before driving it again.
    _placed = false;
    Refresh();
}

void Canvas::OnDisabled() {
    // Find may give null, and then there are no lists to leave.
    if (UiSystem* ui = UiSystem::Find()) {
        UiSystem::Erase(ui->_canvases, &Canvas::_slot, this);
        // Done whatever the mode, so Erase has to accept a canvas that is not in the overlay list.
        UiSystem::Erase(ui->_overlays, &Canvas::_overlaySlot, this);
    }
    if (UiRect* r = rect()) r->_driven = false;
}

}  // namespace Engine
