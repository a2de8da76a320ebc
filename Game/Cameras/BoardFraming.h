#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Box3.h"
#include "Engine/UI/Rect.h"

namespace Engine {
class Camera;
class SceneObject;
class UiRect;
template <class T>
class TypeBuilder;
}  // namespace Engine

class MergerHub;

// Places the merge camera (on the same object) so that every unlocked boat of the merge board,
// with room for the units standing on its cells, is seen whole in the part of the screen that
// the HUD leaves free. The camera keeps its authored rotation and field of view; only its
// position changes: it is moved sideways and along its view until the boats fill the free
// area up to `margin`. The framing is made again whenever the screen's size or safe area or
// the set of unlocked boats changes. A ZoomCamera on the object returns to the framed place.
class BoardFraming : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoardFraming>& t);

    Engine::Ptr<MergerHub> mergeHub;
    // The HUD controls shown during the merge stage; the boats are framed beside them.
    std::vector<Engine::Ptr<Engine::UiRect>> hud;
    float margin = 0.04f;     // of the free area's size, kept clear on each side
    float unitHeight = 2.0f;  // world height above the boats kept in view for the units

    // The screen area (pixels) left by the safe area and the shown HUD controls.
    Engine::Rect FreeArea() const { return FreeAreaBeside(hud); }
    // How a control gives up its part of the free area: the strip between it and the edge whose
    // cut keeps the most of the area, or between it and the nearer of the top and bottom edges
    // (for a HUD of bars and rows along the top and bottom that reach across the middle).
    enum class FreeCut { KeepMost, TopOrBottom };
    // The part of the safe area that the active controls of `controls` leave, cut control by
    // control in their order.
    static Engine::Rect FreeAreaBeside(const std::vector<Engine::Ptr<Engine::UiRect>>& controls,
                                       FreeCut rule = FreeCut::KeepMost);
    // A unit standing somewhere (the object or one of its parents is a unit) is not part of
    // the scenery that a camera frames.
    static bool PartOfUnit(const Engine::SceneObject& o);
    // World bounds of each unlocked boat: its hull and cells, raised by unitHeight.
    std::vector<Engine::Box3> UnlockedBoatBounds() const;
    // Moves the camera to frame the unlocked boats now; false without a camera or boats.
    bool Refresh();

    // Where a perspective camera with the given rotation axes, field of view and aspect must
    // stand to see every point inside `area` (viewport fractions, 0..1); `from` is any
    // starting position. `right` and `up` point along the screen's x and y.
    static Engine::Vec3 FramedPosition(const std::vector<Engine::Vec3>& points, Engine::Vec3 from, Engine::Vec3 right,
                                       Engine::Vec3 up, Engine::Vec3 forward, float verticalFovDeg, float aspect,
                                       Engine::Rect area, float nearClip);

    void OnLateFrame() override;

private:
    uint32_t _seenScreen = 0;
    uint32_t _seenBoats = ~0u;
    int _settle = 0;  // frames left in which the framing is made again (the HUD lays itself out)
};
