/*
 * Turns a camera's lens settings and its transform's pose into matrices, and converts points
 * between world, viewport and screen. The conversions rest on HalfExtents for the size of the view
 * and on pixelSize for the scale from viewport (0 to 1) to pixels. Viewport and screen points
 * carry their depth in front of the camera in z, which the way back needs to rebuild the world
 * point. Enabled cameras also enter a list held by the application, in the order they were
 * enabled, and Main searches it.
 */
#include "Engine/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Application.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/UI/Screen.h"

namespace Engine {

namespace {
// Holds plain pointers without owning them: OnEnabled adds a camera and OnDisabled takes it out,
// so an entry is good only while its camera is enabled.
struct LiveCameras : EngineModule {
    std::vector<Camera*> list;
};

// Exists for its side effect: initialising the constant runs the lambda, which registers the enum
// names. The value is never read, hence maybe_unused.
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<CameraProjection>({{"Perspective", 0}, {"Orthographic", 1}});
    RegisterEnum<DepthTextureMode>({{"None", 0}, {"Depth", 1}, {"DepthNormals", 2}});
    RegisterEnum<CameraClear>({{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}, {"Nothing", 3}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(Camera, Component)

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("main", &Camera::_main,
               "marks the main camera: the first enabled one with this set is the one game code looks up, sends "
               "taps into the scene's colliders and serves world canvases without a camera of their own")
        .Field("projection", &Camera::_projection, "Perspective (things shrink with distance) or Orthographic (they do not)")
        .Field("fieldOfView", &Camera::_fieldOfView,
               "perspective only: vertical angle of the view, degrees, strictly between 0 and 180")
        .Field("orthographicSize", &Camera::_orthographicSize,
               "orthographic only: half the height of the view, metres; the width follows from the aspect")
        .Field("nearClip", &Camera::_nearClip,
               "metres in front of the camera where drawing starts; nearer things are cut away, and screen rays start here")
        .Field("farClip", &Camera::_farClip, "metres in front of the camera beyond which nothing is drawn")
        .Field("depthTextureMode", &Camera::_depthTextureMode,
               "kept for code that asks for it; the renderer makes no depth texture whatever it says")
        .Field("clear", &Camera::_clear,
               "what the picture starts from: Skybox and SolidColor fill it with backgroundColor (no sky is drawn), "
               "DepthOnly keeps the colours of the cameras drawn before it, Nothing keeps colours and depth")
        .Field("backgroundColor", &Camera::_backgroundColor, "colour the picture is cleared to under Skybox or SolidColor")
        .Field("cullingMask", &Camera::_cullingMask,
               "layers this camera draws, as a list of layer names, \"Everything\" or \"Nothing\"; on the main "
               "camera also the layers taps reach (never the reserved no-queries layer)")
        .Field("depth", &Camera::_depth,
               "drawing order, lowest first; cameras with a targetTexture all draw before the screen's, and a later "
               "screen camera draws over an earlier one")
        .Field("targetTexture", &Camera::_targetTexture,
               "render target drawn into instead of the screen (empty: the screen); its size gives the aspect and the "
               "pixels of the screen conversions")
        // Code goes through SetFieldOfView, which clamps; content writes the field as it is, and an
        // angle of 0 or 180 leaves no picture to project.
        .Validate([](const Camera& c, std::vector<std::string>& problems) {
            // Written as a negated range so that NaN, which fails both comparisons, is reported
            // too. Orthographic cameras skip the check because their view does not use the angle.
            if (!c.orthographic() && !(c._fieldOfView > 0 && c._fieldOfView < 180))
                problems.push_back("fieldOfView must lie strictly between 0 and 180 degrees");
        });
}

Camera* Camera::Main() {
    if (!Application::Exists()) return nullptr;
    // The list is in order of enabling, so among several marked cameras the one enabled longest
    // wins; disabling and enabling it again moves it behind the others.
    for (Camera* c : Application::Current().Module<LiveCameras>().list)
        if (c->_main) return c;
    return nullptr;
}

// Returns the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iteration. It needs a current application, unlike Main, which checks for one.
const std::vector<Camera*>& Camera::AllLive() { return Application::Current().Module<LiveCameras>().list; }

void Camera::OnEnabled() { Application::Current().Module<LiveCameras>().list.push_back(this); }

void Camera::OnDisabled() { std::erase(Application::Current().Module<LiveCameras>().list, this); }

// The half angle goes through tan, which gives 0 at 0 degrees and grows without bound towards 180.
// The upper limit of 179.9 keeps the half height at about 1146 for a distance of 1.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = Math::Clamp(degrees, 1e-4f, 179.9f); }

RenderTarget* Camera::targetTexture() const { return _targetTexture.Get(); }

void Camera::SetTargetTexture(RenderTarget* texture) { _targetTexture = texture; }

Vec2 Camera::pixelSize() const {
    // A target with a zero width or height counts as none, so aspect and ScreenToWorld do not
    // divide by its zero size.
    if (const RenderTarget* t = _targetTexture.Get(); t && t->width > 0 && t->height > 0)
        return {float(t->width), float(t->height)};
    return Screen::Size();
}

float Camera::aspect() const {
    // A positive override changes only the shape of the view; pixelSize still reports the real
    // pixels.
    if (_aspectOverride > 0) return _aspectOverride;
    Vec2 size = pixelSize();
    return size.x / size.y;
}

// Orthographic extents are metres at any depth: size 5 with aspect 2 gives {10, 5}. Perspective
// extents hold at distance 1 and must be multiplied by depth: 90 degrees with aspect 2 gives {2,
// 1}, as tan(45°) is 1.
Vec2 Camera::HalfExtents() const {
    float a = aspect();
    if (orthographic()) return {_orthographicSize * a, _orthographicSize};
    float h = std::tan(_fieldOfView * 0.5f * Math::Deg2Rad);
    return {h * a, h};
}

Mat4 Camera::viewMatrix() const { return Mat4::LookFrom(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix() const {
    if (orthographic()) {
        Vec2 e = HalfExtents();
        return Mat4::Orthographic(-e.x, e.x, -e.y, e.y, _nearClip, _farClip);
    }
    return Mat4::Perspective(_fieldOfView, aspect(), _nearClip, _farClip);
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Transform& t = transform();
    // Undoes the camera's position and rotation only; the transform's scale plays no part, so v.z
    // is a true distance in metres.
    Vec3 v = Quat::Inverse(t.rotation()) * (world - t.position());
    Vec2 e = HalfExtents();
    Vec2 ndc;
    if (orthographic()) {
        ndc = {v.x / e.x, v.y / e.y};
    } else {
        // A point in the camera's plane has no projection; push it to the far edge, as a
        // projection that divides by a tiny depth would.
        float z = std::fabs(v.z) > 1e-7f ? v.z : 1e-7f;
        // With extents {2, 1}, the camera-space point (2, 1, 4) gives 2 / (4 * 2) = 0.25 and 1 /
        // (4 * 1) = 0.25, which is (0.625, 0.625) in the viewport.
        ndc = {v.x / (z * e.x), v.y / (z * e.y)};
    }
    // z is the unadjusted depth. It is negative for a point behind the camera, whose perspective x
    // and y come out mirrored, so callers must check its sign before trusting them.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    Vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    Vec2 e = HalfExtents();
    float z = viewport.z;
    // Reverses WorldToViewport: (0.625, 0.625, 4) with extents {2, 1} gives 0.25 * 2 * 4 = 2 and
    // 0.25 * 1 * 4 = 1. In perspective, a depth of 0 yields the camera's own position whatever x
    // and y are.
    Vec3 v = orthographic() ? Vec3{ndc.x * e.x, ndc.y * e.y, z} : Vec3{ndc.x * e.x * z, ndc.y * e.y * z, z};
    const Transform& t = transform();
    return t.position() + t.rotation() * v;
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    Vec3 v = WorldToViewport(world);
    Vec2 size = pixelSize();
    // Only x and y become pixels: (0.625, 0.625, 4) on an 800 by 600 view gives (500, 375, 4).
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    Vec2 size = pixelSize();
    return ViewportToWorld({screen.x / size.x, screen.y / size.y, screen.z});
}

Ray Camera::RayFromScreen(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorld({screen.x, screen.y, _nearClip});
    // Orthographic lines of sight are parallel, so the pixel moves only the ray's origin. In
    // perspective the near point lies on the line from the camera through the pixel, so origin and
    // direction agree.
    if (orthographic()) return Ray(nearPoint, transform().forward());
    // Through the point at distance 1, so a near plane at 0 still gives a direction.
    return Ray(nearPoint, ScreenToWorld({screen.x, screen.y, 1}) - transform().position());
}

}  // namespace Engine
