#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Engine/UI/Rect.h"

namespace Engine {
class Camera;
class SceneObject;
class UiRect;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Gives the island's virtual camera (on the same object) the field of view and the offset from
// its follow target that show the level's island whole, with room for the units on it, in the
// part of the screen that the fight HUD leaves free: a narrow portrait screen widens the view,
// a wide one narrows it. The camera keeps its follow target, distance and turn (the offset is
// added to the authored one); the framing is made for the pose of the moment, at the closer of
// the camera's distance and the level's zoom, and again whenever the screen's size or safe area
// or the level's island or the set of active HUD controls changes (the launch strip goes once
// every boat is out).
class IslandFraming : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<IslandFraming>& t);

    // The real camera that shows the virtual camera: its aspect and projection are framed for.
    Engine::Ptr<Engine::Camera> camera;
    // The HUD controls shown during the fight; the island is framed beside them.
    std::vector<Engine::Ptr<Engine::UiRect>> hud;
    float margin = 0.04f;        // of the free area's size, kept clear on each side
    float unitHeight = 2.0f;     // world height above the island kept in view for the units
    float minFieldOfView = 30;   // degrees, vertical
    float maxFieldOfView = 100;  // degrees, vertical
    float easeRate = 3;          // per second: how fast a new framing is taken (0: at once)

    // World corners of the level's island (objects tagged "Island", without their units),
    // raised by unitHeight; empty without an island.
    std::vector<Engine::Vec3> IslandCorners() const;
    // Frames the island for the pose and HUD of the moment: the first framing is taken at once,
    // a later one eased in at easeRate. False without a camera, a virtual camera or an island.
    bool Refresh();

    // A lens and a sideways shift that frame points.
    struct Framing {
        float fieldOfView = 0;  // vertical, degrees; 0 when nothing can be framed
        float shiftRight = 0;   // camera move along `right`
        float shiftUp = 0;      // and along `up`
    };
    // The smallest vertical field of view with which a perspective camera at `from`, moved in
    // its own plane by the shift returned, sees every point in front of it inside `area`
    // (viewport fractions, 0..1) at the aspect given. `right` and `up` point along the screen's
    // x and y.
    static Framing Frame(const std::vector<Engine::Vec3>& points, Engine::Vec3 from, Engine::Vec3 right, Engine::Vec3 up,
                         Engine::Vec3 forward, float aspect, Engine::Rect area, float nearClip);

    void OnEnabled() override;
    void OnLateFrame() override;

private:
    uint32_t _seenScreen = 0;
    uint32_t _seenHud = ~0u;  // which of the HUD controls were active
    bool _hasBaseOffset = false;
    Engine::Vec3 _baseOffset;  // the authored offset of the virtual camera from its target
    bool _framed = false;      // a framing has been taken
    float _targetFov = 0;
    Engine::Vec3 _targetOffset;

    void Ease(float dt);
    Engine::Ptr<Engine::SceneObject> _island;  // the island framed last: looked for again once it is gone
    int _settle = 0;  // frames left in which the framing is made again (the HUD lays itself out)
};
