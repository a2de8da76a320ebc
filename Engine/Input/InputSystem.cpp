/*
 * Turns queued platform events into a per-frame picture of keys, mouse buttons, touches, one
 * merged pointer and named axes. Once per frame the Input hook runs Update: BeginFrame clears the
 * one-frame state, the sources append to the queue, Apply consumes events in order, and
 * FinishFrame derives the touch list and the axis drags. A key, button or finger may go down or up
 * only once per frame; an event that would break this stays queued with everything behind it, so
 * quick taps are seen and order is kept. The queries only read the result, except that Axis also
 * records names it has warned about.
 */
#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <limits>

#include "Engine/Input/InputScript.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/PointerSystem.h"
#include "Engine/UI/Screen.h"

namespace Engine {

namespace {
// The platform id of the touch that the mouse makes when it acts as a touch.
constexpr int64_t kMouseTouch = std::numeric_limits<int64_t>::min();

// Guards the button arrays; a button outside the range reads as not pressed and its events are
// dropped.
bool ValidButton(int b) { return b >= 0 && b < InputSystem::kMouseButtons; }
// Does no checking, so test ValidKey first: a negative key would wrap to a huge index.
size_t KeyIndex(Key k) { return size_t(int(k)); }
bool ValidKey(Key k) { return int(k) > 0 && int(k) < kKeyCount; }
}  // namespace

// The script is the first source, so its events precede those of sources added later.
InputSystem::InputSystem() : _script(std::make_unique<InputScript>()) {
    _sources.push_back(_script.get());
    DefineAxis("Horizontal", Key::LeftArrow, Key::RightArrow, Key::A, Key::D);
    DefineAxis("Vertical", Key::DownArrow, Key::UpArrow, Key::S, Key::W);
    DefineAxis("Mouse ScrollWheel", Key::None, Key::None);
    // Relies on the axis just defined being new and therefore last in the list.
    _axes.back().wheel = true;
    Vec2 centre = Screen::Size() * 0.5f;
    // Current and frame-start positions begin equal, so no jump from the origin appears as
    // movement.
    _mouse = _mouseAtStart = _pointer = _pointerAtStart = centre;
    _hook = Application::Current().AddHook(FrameHook::Input, [this] { Update(); });
    // Input implies pointers: make sure their events reach the scene.
    Application::Current().Module<PointerSystem>();
}

// The hook captures this, so it must be removed while the application still exists.
InputSystem::~InputSystem() {
    if (Application::Exists()) Application::Current().RemoveHook(_hook);
}

InputSystem& InputSystem::Get() { return Application::Current().Module<InputSystem>(); }

void InputSystem::Push(const InputEvent& event) { _queue.push_back(event); }

// Ignores null and repeats; a source listed twice would be polled twice. Only the pointer is kept,
// so remove a source before destroying it.
void InputSystem::AddSource(InputSource* source) {
    if (source && std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) { std::erase(_sources, source); }

// Button 0 means the merged pointer, mouse or primary finger. MousePressed(0) and its siblings ask
// about the mouse alone.
bool InputSystem::Pressed(int b) const { return b == 0 ? _pointerPressed : MousePressed(b); }
bool InputSystem::Held(int b) const { return b == 0 ? _pointerHeld : MouseHeld(b); }
bool InputSystem::Released(int b) const { return b == 0 ? _pointerReleased : MouseReleased(b); }
bool InputSystem::MousePressed(int b) const { return ValidButton(b) && _mousePressed[b]; }
bool InputSystem::MouseHeld(int b) const { return ValidButton(b) && _mouseHeld[b]; }
bool InputSystem::MouseReleased(int b) const { return ValidButton(b) && _mouseReleased[b]; }

bool InputSystem::KeyPressed(Key k) const { return ValidKey(k) && _keysPressed[KeyIndex(k)]; }
bool InputSystem::KeyHeld(Key k) const { return ValidKey(k) && _keysHeld[KeyIndex(k)]; }
bool InputSystem::KeyReleased(Key k) const { return ValidKey(k) && _keysReleased[KeyIndex(k)]; }

// Takes the small renumbered id, not the platform's. The pointer refers into the list that
// FinishFrame rebuilds, so don't keep it past the frame.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Translates the primary finger's platform id to the renumbered one; -1 when there is none.
int InputSystem::primaryFinger() const {
    if (!_hasPrimary) return -1;
    for (const TouchRecord& r : _records)
        if (r.platformId == _primary) return r.touch.fingerId;
    return -1;
}

// ---- axes -----------------------------------------------------------------------------------

int InputSystem::AxisIndex(std::string_view name) const {
    for (size_t i = 0; i < _axes.size(); ++i)
        if (_axes[i].name == name) return int(i);
    return -1;
}

// Redefining an axis replaces its keys but keeps its wheel flag and the input added this frame.
void InputSystem::DefineAxis(std::string name, Key negative, Key positive, Key altNegative, Key altPositive) {
    int i = AxisIndex(name);
    if (i < 0) {
        _axes.push_back(AxisDef{std::move(name), negative, positive, altNegative, altPositive});
        return;
    }
    AxisDef& a = _axes[size_t(i)];
    a.negative = negative;
    a.positive = positive;
    a.altNegative = altNegative;
    a.altPositive = altPositive;
}

float InputSystem::Axis(std::string_view name) {
    int i = AxisIndex(name);
    if (i < 0) {
        // Warns once per name, since an axis is typically read every frame.
        if (std::find(_warnedAxes.begin(), _warnedAxes.end(), name) == _warnedAxes.end()) {
            _warnedAxes.emplace_back(name);
            Log::Warning("Input axis \"" + std::string(name) + "\" is not defined; it reads 0.");
        }
        return 0;
    }
    const AxisDef& a = _axes[size_t(i)];
    // The sum is not clamped. Right and D together count once, Left and Right cancel out, and
    // Right with 0.5 added gives 1.5.
    float v = a.added;
    if (KeyHeld(a.positive) || KeyHeld(a.altPositive)) v += 1;
    if (KeyHeld(a.negative) || KeyHeld(a.altNegative)) v -= 1;
    if (a.wheel) v += _wheel.y;
    return v;
}

// Values add up until the next BeginFrame clears them, so a control held on screen must feed its
// axis each frame. An unknown name becomes an axis without keys, which DefineAxis appends, hence
// the last index.
void InputSystem::AddAxisInput(std::string_view name, float value) {
    int i = AxisIndex(name);
    if (i < 0) {
        DefineAxis(std::string(name), Key::None, Key::None);
        i = int(_axes.size()) - 1;
    }
    _axes[size_t(i)].added += value;
}

// Feeds a pointer's movement into up to two axes until that pointer is released or EndAxisDrag is
// called. The pointer is kMousePointer or a renumbered finger id. With 0.1 units per pixel, moving
// 20 pixels right adds 2 to the horizontal axis.
int InputSystem::BeginAxisDrag(int pointerId, std::string_view horizontal, std::string_view vertical,
                               float unitsPerPixel) {
    auto index = [this](std::string_view n) {
        // An empty name yields -1, which FinishFrame skips, so a drag can drive a single axis.
        if (n.empty()) return -1;
        int i = AxisIndex(n);
        if (i >= 0) return i;
        DefineAxis(std::string(n), Key::None, Key::None);
        return int(_axes.size()) - 1;
    };
    int handle = _nextDrag++;
    _drags.push_back(AxisDrag{handle, pointerId, index(horizontal), index(vertical), unitsPerPixel});
    return handle;
}

void InputSystem::EndAxisDrag(int handle) {
    std::erase_if(_drags, [handle](const AxisDrag& d) { return d.handle == handle; });
}

bool InputSystem::IsAxisDragActive(int handle) const {
    return std::any_of(_drags.begin(), _drags.end(), [handle](const AxisDrag& d) { return d.handle == handle; });
}

// ---- the frame ------------------------------------------------------------------------------

void InputSystem::Update() {
    // Must precede the polling and applying, or it would wipe the presses and releases of this
    // very frame.
    BeginFrame();
    // Polled events land behind those left over from the last frame and those pushed since.
    for (InputSource* s : _sources) s->Poll(_queue);
    size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied])) ++applied;
    // Events from the first refused one onward stay at the front for the next frame. If a key's
    // down and up arrive together, the down is applied now and the up one frame later.
    _queue.erase(_queue.begin(), _queue.begin() + std::ptrdiff_t(applied));
    FinishFrame();
}

// Held states and positions carry over; only edges, wheel and added axis input are cleared.
void InputSystem::BeginFrame() {
    _keysPressed.reset();
    _keysReleased.reset();
    _keysChanged.reset();
    for (int b = 0; b < kMouseButtons; ++b) _mousePressed[b] = _mouseReleased[b] = _mouseChanged[b] = false;
    _pointerPressed = _pointerReleased = false;
    _wheel = {};
    _mouseAtStart = _mouse;
    _pointerAtStart = _pointer;
    // Ended touches were kept for one frame so that their last phase could be reported; from here
    // on their ids are free again.
    std::erase_if(_records, [](const TouchRecord& r) { return r.ended; });
    for (TouchRecord& r : _records) {
        r.began = r.changed = false;
        r.frameStart = r.touch.position;
    }
    for (AxisDef& a : _axes) a.added = 0;
}

// Uses the screen height at the time of applying: at height 600, a window y of 50 becomes 550.
Vec2 InputSystem::ToScreen(const InputEvent& e) const {
    if (!e.windowCoordinates) return e.position;
    return {e.position.x, float(Screen::Height()) - e.position.y};
}

InputSystem::TouchRecord* InputSystem::FindRecord(int64_t platformId) {
    for (TouchRecord& r : _records)
        if (r.platformId == platformId) return &r;
    return nullptr;
}

// Takes the lowest id not in use: with 0 and 2 taken, the new touch gets 1. A touch that ended
// this frame still holds its id.
void InputSystem::BeginTouch(int64_t platformId, Vec2 position, bool fromMouse) {
    int id = 0;
    while (std::any_of(_records.begin(), _records.end(), [id](const TouchRecord& r) { return r.touch.fingerId == id; }))
        ++id;
    TouchRecord r{platformId, Touch{id, position, {}, TouchPhase::Began, fromMouse}, position};
    r.began = r.changed = true;
    _records.push_back(r);
    // A finger becomes primary only if no other finger is down. If the first of two lifts, neither
    // the remaining one nor a third put down beside it takes over the pointer. The mouse's own
    // touch never qualifies, as the mouse already drives the pointer.
    if (!fromMouse && !_hasPrimary) {
        bool otherFinger = std::any_of(_records.begin(), _records.end(), [platformId](const TouchRecord& t) {
            return !t.touch.fromMouse && !t.ended && t.platformId != platformId;
        });
        if (!otherFinger) {
            _hasPrimary = true;
            _primary = platformId;
            _pointer = position;
        }
    }
}

// Merges the left mouse button and the primary finger into one button. Edges are set only when the
// merged state changes, so pressing the mouse while the finger is down is no second press.
void InputSystem::RefreshPointerButton() {
    bool fingerDown = false;
    if (_hasPrimary)
        if (TouchRecord* r = FindRecord(_primary)) fingerDown = !r->ended;
    bool held = _mouseHeld[0] || fingerDown;
    if (held == _pointerHeld) return;
    _pointerHeld = held;
    (held ? _pointerPressed : _pointerReleased) = true;
}

// Returns false only when the event must wait for the next frame. Events that are invalid or
// change nothing return true, which drops them instead of blocking the queue.
bool InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Resize:
            Screen::SetSize(e.width, e.height);
            return true;
        case InputEventType::Key: {
            if (!ValidKey(e.key)) return true;
            size_t k = KeyIndex(e.key);
            if (_keysHeld[k] == e.down) return true;  // auto-repeat
            if (_keysChanged[k]) return false;
            _keysChanged[k] = true;
            _keysHeld[k] = e.down;
            (e.down ? _keysPressed : _keysReleased)[k] = true;
            return true;
        }
        case InputEventType::MouseMove:
            _mousePresent = true;
            _mouse = ToScreen(e);
            _pointer = _mouse;
            // The touch made by the mouse follows it for as long as the button is held.
            if (TouchRecord* r = FindRecord(kMouseTouch); r && !r->ended) r->touch.position = _mouse;
            return true;
        case InputEventType::MouseButton: {
            if (!ValidButton(e.button)) return true;
            int b = e.button;
            if (_mouseHeld[b] == e.down) return true;
            // Tested before any state is touched, because a refused event is applied again from
            // the start next frame.
            if (_mouseChanged[b]) return false;
            _mousePresent = true;
            if (e.hasPosition) {
                _mouse = ToScreen(e);
                _pointer = _mouse;
            }
            _mouseChanged[b] = true;
            _mouseHeld[b] = e.down;
            (e.down ? _mousePressed : _mouseReleased)[b] = true;
            if (b == 0) {
                if (e.down && _mouseActsAsTouch) {
                    BeginTouch(kMouseTouch, _mouse, true);
                } else if (!e.down) {
                    // Doesn't look at _mouseActsAsTouch, so a touch begun by the mouse still ends
                    // if the setting is switched off during the press.
                    if (TouchRecord* r = FindRecord(kMouseTouch); r && !r->ended) {
                        r->ended = r->changed = true;
                        r->touch.position = _mouse;
                    }
                }
                RefreshPointerButton();
            }
            return true;
        }
        case InputEventType::Wheel:
            _wheel += e.wheel;
            return true;
        case InputEventType::FingerDown: {
            Vec2 p = ToScreen(e);
            if (TouchRecord* r = FindRecord(e.finger)) {
                // Covers a finger lifted and put down again within one frame: the old touch
                // reports its end first, the new one begins next frame.
                if (r->changed) return false;
                if (!r->ended) {  // a second down for a finger already down moves it
                    r->touch.position = p;
                    return true;
                }
            }
            BeginTouch(e.finger, p, false);
            RefreshPointerButton();
            return true;
        }
        case InputEventType::FingerMove: {
            TouchRecord* r = FindRecord(e.finger);
            if (!r || r->ended) return true;
            // Moves never wait, so only the last position of a frame counts: from 10 via 14 to 20
            // gives a delta of 10.
            r->touch.position = ToScreen(e);
            if (_hasPrimary && _primary == e.finger) _pointer = r->touch.position;
            return true;
        }
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel: {
            TouchRecord* r = FindRecord(e.finger);
            if (!r || r->ended) return true;
            if (r->changed) return false;
            r->ended = r->changed = true;
            r->canceled = e.type == InputEventType::FingerCancel;
            if (e.hasPosition) r->touch.position = ToScreen(e);
            if (_hasPrimary && _primary == e.finger) {
                // The pointer stays where the finger lifted.
                _pointer = r->touch.position;
                _hasPrimary = false;
            }
            RefreshPointerButton();
            return true;
        }
    }
    return true;
}

void InputSystem::FinishFrame() {
    _touches.clear();
    for (TouchRecord& r : _records) {
        Touch& t = r.touch;
        // A touch that began this frame reports no delta, even if it also moved.
        t.delta = r.began ? Vec2{} : t.position - r.frameStart;
        if (r.began) t.phase = TouchPhase::Began;
        else if (r.ended) t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else t.phase = t.delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        _touches.push_back(t);
    }
    // Runs after the touches are rebuilt, since drags read this frame's deltas and phases.
    for (size_t i = 0; i < _drags.size();) {
        AxisDrag& d = _drags[i];
        Vec2 delta;
        bool over;
        if (d.pointerId == kMousePointer) {
            delta = MouseDelta();
            over = !_mouseHeld[0];
        } else {
            const Touch* t = FindTouch(d.pointerId);
            delta = t ? t->delta : Vec2{};
            // A finger missing from the list also ends the drag. Its final movement is still added
            // below before the drag is removed.
            over = !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        }
        if (d.horizontal >= 0) _axes[size_t(d.horizontal)].added += delta.x * d.scale;
        if (d.vertical >= 0) _axes[size_t(d.vertical)].added += delta.y * d.scale;
        if (over) {
            // The next drag slides into slot i, so the index advances only when nothing is erased.
            _drags.erase(_drags.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

}  // namespace Engine
