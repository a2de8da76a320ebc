#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Math/Vec2.h"
#include "Engine/UI/PointerEvent.h"

namespace Engine {

class Component;
class InputSystem;
class SceneObject;
class Transform;

// Turns the pointers of this frame (the mouse, and every finger) into pointer callbacks, in the
// frame's pointer step (FrameHook::Pointer). Each pointer is ray cast every frame: first the UI
// graphics (overlay canvases above world-space ones, the top-most graphic first, respecting UI
// groups), then the other casters (3D colliders through the main camera), nearer hits first.
// The first hit is what the pointer is over.
//
// The mouse is not cast in a frame where the cast could change nothing: it kept its place, no
// button is held, pressed or released, it is over no hover handler and no active and enabled
// component in the application handles enter or exit. Its hit is then cast when it is first
// read (Pointer, IsOverUi of the pointer), and from then on in every pointer step.
//
// Every kind of callback goes to the nearest object, from the hit object up through its
// parents, that has an enabled component overriding that callback (all of that object's
// components that do receive it): a collider on a child reaches the handler on the root, and a
// graphic without handlers passes the event to its parents.
//
// - enter / exit when that nearest handler changes as the pointer moves (for a finger: from
//   its touch-down to its lift);
// - down on a press; up on the release, to the handler found at the press;
// - click on the release when the nearest click handler under the pointer is the one found at
//   the press (a cancelled touch, or a drag handled by another object, clicks nothing);
// - drag begin once the pointer has moved beyond the drag threshold while pressed, then drag on
//   every frame it moves, and drag end on the release.
class PointerSystem : public EngineModule {
public:
    PointerSystem();
    ~PointerSystem() override;
    static PointerSystem& Get();

    // Whether the pointer (Input::PointerPosition) is over a UI graphic that takes the pointer.
    bool IsOverUi();
    // Whether that pointer's current hit (this frame's pointer step) is a UI graphic.
    bool IsOverUi(int pointerId);

    // Everything every caster hits at a screen point, top-most first.
    std::vector<PointerHit> CastAll(Vec2 screen) const;
    std::vector<PointerHit> CastAll(const PointerEvent& pointer) const { return CastAll(pointer.position); }
    void CastAll(Vec2 screen, std::vector<PointerHit>& out) const;
    // UI graphics only.
    void CastUi(Vec2 screen, std::vector<PointerHit>& out) const;

    // A further ray caster (the 3D one): appends its hits with distances along the camera ray.
    using Caster = std::function<void(Vec2 screen, std::vector<PointerHit>& out)>;
    int AddCaster(Caster caster);
    void RemoveCaster(int id);

    // Pixels the pointer must move while pressed before a drag begins (default 10).
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }

    // A tracked pointer's state of this frame (button 0), or null.
    const PointerEvent* Pointer(int pointerId);

    // The nearest object, from `object` up through its parents, with a live component that
    // overrides the callback of that bit (CallbackBit).
    static SceneObject* FindHandler(SceneObject* object, uint32_t callbackBit);

    // The pointer step of the frame (run by the Pointer hook).
    void Update();

private:
    static constexpr int kButtons = 3;
    struct ButtonState {
        bool down = false;
        bool eligibleForClick = false;
        Ptr<SceneObject> upTarget, clickTarget, dragBeginTarget, dragTarget, dragEndTarget;
        Ptr<SceneObject> lastClickTarget;
        float lastClickTime = -1000;
        PointerEvent event;
    };
    struct PointerState {
        int id = PointerEvent::kMouse;
        bool seen = false;
        bool finished = false;
        bool hasPosition = false;
        bool hitStale = false;  // the last pointer step did not cast it (see above)
        Vec2 position;
        PointerHit hit;
        Ptr<SceneObject> enterTarget, exitTarget;
        ButtonState buttons[kButtons];
    };

    PointerState& StateFor(int id);
    void Locate(PointerState& s, Vec2 position, Vec2 delta);
    void SetHit(PointerState& s, const PointerHit& hit);
    bool MouseCastNeeded(const PointerState& s, Vec2 position, const InputSystem& input) const;
    PointerState* Fresh(int pointerId);
    void Hover(PointerState& s, SceneObject* over);
    void Press(PointerState& s, int button);
    void Drag(PointerState& s, int button);
    void Release(PointerState& s, int button, bool canceled);
    void Send(SceneObject* target, uint32_t bit, const PointerEvent& e);
    PointerEvent& EventOf(PointerState& s, int button);

    std::vector<PointerState> _pointers;
    std::vector<std::pair<int, Caster>> _casters;
    int _nextCaster = 1;
    mutable std::vector<PointerHit> _hits;
    std::vector<Ptr<Component>> _receivers;
    float _dragThreshold = 10;
    bool _enabled = true;
    bool _hitsRead = false;  // a pointer's hit was read between steps: cast the mouse every step
    int _hook = 0;
    uint64_t _overUiFrame = 0;
    Vec2 _overUiPosition;
    bool _overUi = false;
};

}  // namespace Engine
