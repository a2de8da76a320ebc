#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

template <class T>
class TypeBuilder;
class RenderTarget;

enum class CameraProjection { Perspective, Orthographic };
enum class DepthTextureMode { None, Depth, DepthNormals };
enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

// A view into the scene from its object's transform, looking along +Z (forward) with +Y up.
// Screen positions are pixels of the screen (or of the target texture), origin lower left.
class Camera final : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    // The first enabled camera on an active object (in the order they came alive) whose `main`
    // flag is set; null when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they came alive.
    static const std::vector<Camera*>& AllLive();

    bool isMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    CameraProjection projection() const { return _projection; }
    void SetProjection(CameraProjection p) { _projection = p; }
    bool orthographic() const { return _projection == CameraProjection::Orthographic; }
    // Vertical field of view in degrees, kept within (0, 180).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the view's height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float nearClip() const { return _nearClip; }
    float farClip() const { return _farClip; }
    void SetNearClip(float d) { _nearClip = d; }
    void SetFarClip(float d) { _farClip = d; }

    DepthTextureMode depthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode m) { _depthTextureMode = m; }
    CameraClear clear() const { return _clear; }
    void SetClear(CameraClear c) { _clear = c; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    LayerMask cullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask m) { _cullingMask = m; }
    // Cameras draw in increasing depth.
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }

    // The texture this camera draws into instead of the screen; its size then gives the aspect
    // and the pixel space of the screen conversions.
    RenderTarget* targetTexture() const;
    void SetTargetTexture(RenderTarget* texture);

    // Width over height: the override when set, else of the target texture, else of the screen.
    float aspect() const;
    void SetAspect(float aspect) { _aspectOverride = aspect; }
    void ResetAspect() { _aspectOverride = 0; }
    // The pixel size of what it draws into.
    Vec2 pixelSize() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // The ray from the near plane through a screen point (z of a Vec3 is ignored).
    Ray RayFromScreen(Vec2 screen) const;
    Ray RayFromScreen(Vec3 screen) const { return RayFromScreen(screen.XY()); }
    // Screen pixels, with z the distance in front of the camera along its forward axis
    // (negative behind it).
    Vec3 WorldToScreen(Vec3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // As above in viewport units: (0, 0) lower left, (1, 1) upper right.
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
    Vec2 HalfExtents() const;

    bool _main = false;
    CameraProjection _projection = CameraProjection::Perspective;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
    CameraClear _clear = CameraClear::Skybox;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask _cullingMask = LayerMask::Everything();
    float _depth = 0;
    Ptr<RenderTarget> _targetTexture;
    float _aspectOverride = 0;
};

}  // namespace Engine
