#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Camera;
class UiGraphic;
class UiRect;

enum class CanvasMode { ScreenOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. A screen overlay canvas covers the screen: it places its object at the
// screen's centre and scales it so that one world unit of its subtree is one screen pixel at
// the top, so an element's world position is its position on the screen in pixels. A world
// space canvas is an ordinary object in the scene (bars over units); its rectangle's size is
// authored and the scene's camera looks at it.
//
// A canvas under another canvas belongs to the outer one; only root canvases act.
class Canvas final : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    CanvasMode mode() const { return _mode; }
    void SetMode(CanvasMode mode);
    CanvasScaleMode scaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    // The screen size the layout is authored for (ScaleWithScreenSize).
    Vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 r);
    // 0 scales with the width, 1 with the height, values between blend (logarithmically).
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m);
    // Pixels per canvas unit with ConstantPixelSize.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f);
    // Overlay canvases draw (and take the pointer) in increasing order, above world canvases.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The camera a world-space canvas is seen through; Camera::Main() when unset.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    Camera* eventCamera() const;

    // Screen pixels per canvas unit (1 for world space canvases, whose scale is the transform's).
    float scale() const;
    // The canvas size in its own units.
    Vec2 size() const;
    UiRect* rect() const;
    bool IsRoot() const;

    // The root canvas above (or on) the object, or null.
    static Canvas* Of(const SceneObject& object);

    // Graphics of this canvas in drawing order (later ones on top), active and enabled only.
    void CollectGraphics(std::vector<UiGraphic*>& out) const;

    // Places an overlay canvas for the current screen; done every frame by the UI system.
    void Refresh();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class UiSystem;
    float ComputeScale() const;

    CanvasMode _mode = CanvasMode::ScreenOverlay;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution{720, 1280};
    float _matchWidthOrHeight = 0;
    float _scaleFactor = 1;
    int _sortingOrder = 0;
    Ptr<Camera> _worldCamera;

    bool _placed = false;
    Vec2 _placedScreen;
    float _placedScale = 0;
    uint32_t _placedVersion = 0;
    int _slot = -1;
    int _overlaySlot = -1;
};

}  // namespace Engine
