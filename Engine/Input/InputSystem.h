#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Input/Key.h"
#include "Engine/Input/Touch.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

class InputScript;

// This frame's input, computed once at the start of the frame from the queued platform events
// and the polled sources (FrameHook::Input). The Input namespace is the usual way to read it.
//
// Every key, mouse button and finger changes state at most once per frame: a release that
// arrives in the frame of its press (or a press in the frame of its release) is kept, with
// every event after it, for the next frame. So a press is always seen before its release.
class InputSystem : public EngineModule {
public:
    static constexpr int kMouseButtons = 3;
    // The pointer id of the mouse; fingers use their finger ids (0 and up).
    static constexpr int kMousePointer = -1;

    InputSystem();
    ~InputSystem() override;
    // The current application's input system, created on first use.
    static InputSystem& Get();

    // Queues an event for the next frame (the platform layer's feed).
    void Push(const InputEvent& event);
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);
    InputScript& script() { return *_script; }

    // When on, mouse button 0 also makes a touch (Touches() sees it). Off by default, as on a
    // desktop: touch-driven code then sees no touch from mouse clicks.
    bool mouseActsAsTouch() const { return _mouseActsAsTouch; }
    void SetMouseActsAsTouch(bool on) { _mouseActsAsTouch = on; }

    // The pointer: the mouse, with the first finger on a touch screen acting as button 0.
    bool Pressed(int button) const;
    bool Held(int button) const;
    bool Released(int button) const;
    Vec2 PointerPosition() const { return _pointer; }
    Vec2 PointerDelta() const { return _pointer - _pointerAtStart; }

    // The mouse alone.
    bool MousePresent() const { return _mousePresent; }
    Vec2 MousePosition() const { return _mouse; }
    Vec2 MouseDelta() const { return _mouse - _mouseAtStart; }
    bool MousePressed(int button) const;
    bool MouseHeld(int button) const;
    bool MouseReleased(int button) const;
    Vec2 Wheel() const { return _wheel; }

    // Touches of this frame, in the order they began; those that ended this frame included.
    const std::vector<Touch>& Touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;
    // The finger acting as pointer button 0, or -1.
    int primaryFinger() const;

    bool KeyPressed(Key key) const;
    bool KeyHeld(Key key) const;
    bool KeyReleased(Key key) const;
    bool AnyKey() const { return _keysHeld.any(); }
    bool AnyKeyPressed() const { return _keysPressed.any(); }

    // A named axis: its keys (negative -1, positive +1), plus the wheel for "Mouse ScrollWheel",
    // plus what on-screen controls added this frame. An unknown name reads 0 (warned once).
    float Axis(std::string_view name);
    // Adds to an axis for this frame only (defines the axis when it is new).
    void AddAxisInput(std::string_view name, float value);
    void DefineAxis(std::string name, Key negative, Key positive, Key altNegative = Key::None,
                    Key altPositive = Key::None);
    // Turns the movement of a held pointer into axis input from the next frame on, until that
    // pointer is released: `unitsPerPixel` per pixel of horizontal (and vertical) movement.
    // An empty axis name leaves that direction out. Returns a handle for EndAxisDrag.
    int BeginAxisDrag(int pointerId, std::string_view horizontal, std::string_view vertical, float unitsPerPixel);
    void EndAxisDrag(int handle);
    bool IsAxisDragActive(int handle) const;

    // The input step of the frame (run by the Input hook).
    void Update();

private:
    struct AxisDef {
        std::string name;
        Key negative, positive, altNegative, altPositive;
        bool wheel = false;
        float added = 0;
    };
    struct TouchRecord {
        int64_t platformId;
        Touch touch;
        Vec2 frameStart;
        bool began = false;  // this frame
        bool ended = false;
        bool canceled = false;
        bool changed = false;  // changed state this frame
    };
    struct AxisDrag {
        int handle;
        int pointerId;
        int horizontal, vertical;  // indexes into _axes, -1 for none
        float scale;
    };

    void BeginFrame();
    bool Apply(const InputEvent& e);
    Vec2 ToScreen(const InputEvent& e) const;
    void BeginTouch(int64_t platformId, Vec2 position, bool fromMouse);
    TouchRecord* FindRecord(int64_t platformId);
    void RefreshPointerButton();
    void FinishFrame();
    int AxisIndex(std::string_view name) const;

    std::unique_ptr<InputScript> _script;
    std::vector<InputSource*> _sources;
    std::vector<InputEvent> _queue;
    bool _mouseActsAsTouch = false;

    std::bitset<kKeyCount> _keysHeld, _keysPressed, _keysReleased, _keysChanged;
    bool _mouseHeld[kMouseButtons] = {}, _mousePressed[kMouseButtons] = {}, _mouseReleased[kMouseButtons] = {},
         _mouseChanged[kMouseButtons] = {};
    bool _pointerHeld = false, _pointerPressed = false, _pointerReleased = false;
    bool _mousePresent = false;
    Vec2 _mouse, _mouseAtStart, _pointer, _pointerAtStart, _wheel;

    std::vector<TouchRecord> _records;
    std::vector<Touch> _touches;
    int64_t _primary = 0;
    bool _hasPrimary = false;

    std::vector<AxisDef> _axes;
    std::vector<std::string> _warnedAxes;
    std::vector<AxisDrag> _drags;
    int _nextDrag = 1;
    int _hook = 0;
};

}  // namespace Engine
