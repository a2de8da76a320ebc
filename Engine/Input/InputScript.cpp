/*
 * Builds a timeline of input events, one list per coming frame, and hands the front list to
 * InputSystem at each poll. The gesture methods reduce to Add, which writes at the cursor, and
 * Wait, which moves the cursor on. Poll removes a frame and pulls the cursor back by one, so the
 * cursor keeps pointing at the same moment while the script plays. Events can therefore be added
 * before or during playback.
 */
#include "Engine/Input/InputScript.h"

#include <algorithm>

#include "Engine/Input/InputSystem.h"

namespace Engine {

namespace {
InputEvent Make(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}
// Leaves windowCoordinates false, so InputSystem takes the position as screen pixels without
// flipping y.
InputEvent Positioned(InputEventType type, Vec2 p) {
    InputEvent e = Make(type);
    e.position = p;
    e.hasPosition = true;
    return e;
}
}  // namespace

InputScript& InputScript::Get() { return InputSystem::Get().script(); }

// Creates the frames up to the cursor on demand: with no frames and the cursor at 2, it makes
// three and fills the last. A Wait with nothing after it thus stores no frames.
InputScript& InputScript::Add(const InputEvent& e) {
    while (_frames.size() <= _cursor) _frames.emplace_back();
    _frames[_cursor].push_back(e);
    return *this;
}

// Negative counts act as 0, so the cursor can't move back into frames already written.
InputScript& InputScript::Wait(int frames) {
    _cursor += size_t(std::max(frames, 0));
    return *this;
}

InputScript& InputScript::MoveTo(Vec2 position) {
    return Add(Positioned(InputEventType::MouseMove, position));
}

InputScript& InputScript::Press(Vec2 position, int button) {
    MoveTo(position);
    InputEvent e = Positioned(InputEventType::MouseButton, position);
    e.button = button;
    e.down = true;
    return Add(e);
}

InputScript& InputScript::Release(Vec2 position, int button) {
    MoveTo(position);
    InputEvent e = Positioned(InputEventType::MouseButton, position);
    e.button = button;
    e.down = false;
    return Add(e);
}

// No position is set, so InputSystem keeps the last mouse position.
InputScript& InputScript::Release(int button) {
    InputEvent e = Make(InputEventType::MouseButton);
    e.button = button;
    e.down = false;
    return Add(e);
}

InputScript& InputScript::Scroll(float notches) {
    InputEvent e = Make(InputEventType::Wheel);
    e.wheel = {0, notches};
    return Add(e);
}

InputScript& InputScript::Click(Vec2 position, int button) {
    return Press(position, button).Wait().Release(position, button).Wait();
}

// From x 0 to 100 in 4 frames, the press is in frame 0, the moves to 25, 50, 75 and 100 in frames
// 1 to 4, and the release in frame 4 with the last move. A count below 1 becomes 1, which also
// avoids dividing by zero.
InputScript& InputScript::Drag(Vec2 from, Vec2 to, int frames, int button) {
    Press(from, button);
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) Wait().MoveTo(Vec2::LerpUnclamped(from, to, float(i) / float(frames)));
    return Release(to, button).Wait();
}

InputScript& InputScript::KeyDown(Key key) {
    InputEvent e = Make(InputEventType::Key);
    e.key = key;
    e.down = true;
    return Add(e);
}

InputScript& InputScript::KeyUp(Key key) {
    InputEvent e = Make(InputEventType::Key);
    e.key = key;
    e.down = false;
    return Add(e);
}

InputScript& InputScript::Tap(Key key) { return KeyDown(key).Wait().KeyUp(key).Wait(); }

InputScript& InputScript::TouchBegin(int64_t finger, Vec2 position) {
    InputEvent e = Positioned(InputEventType::FingerDown, position);
    e.finger = finger;
    return Add(e);
}

InputScript& InputScript::TouchMove(int64_t finger, Vec2 position) {
    InputEvent e = Positioned(InputEventType::FingerMove, position);
    e.finger = finger;
    return Add(e);
}

InputScript& InputScript::TouchEnd(int64_t finger, Vec2 position) {
    InputEvent e = Positioned(InputEventType::FingerUp, position);
    e.finger = finger;
    return Add(e);
}

InputScript& InputScript::TouchCancel(int64_t finger) {
    InputEvent e = Make(InputEventType::FingerCancel);
    e.finger = finger;
    return Add(e);
}

InputScript& InputScript::TouchTap(int64_t finger, Vec2 position) {
    return TouchBegin(finger, position).Wait().TouchEnd(finger, position).Wait();
}

// The lift shares a frame with the last move. InputSystem accepts both there because a move
// doesn't count as the finger's one change per frame.
InputScript& InputScript::Swipe(int64_t finger, Vec2 from, Vec2 to, int frames) {
    TouchBegin(finger, from);
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) Wait().TouchMove(finger, Vec2::LerpUnclamped(from, to, float(i) / float(frames)));
    return TouchEnd(finger, to).Wait();
}

InputScript& InputScript::Resize(int width, int height) {
    InputEvent e = Make(InputEventType::Resize);
    e.width = width;
    e.height = height;
    return Add(e);
}

// Counts up to the last frame with events, including empty ones before it: events in frames 0 and
// 3 give 4.
int InputScript::PendingFrames() const {
    int n = 0;
    for (size_t i = 0; i < _frames.size(); ++i)
        if (!_frames[i].empty()) n = int(i) + 1;
    return n;
}

void InputScript::Clear() {
    _frames.clear();
    _cursor = 0;
}

// The cursor steps back even when no frames are stored, so a plain Wait also runs out as frames
// pass.
void InputScript::Poll(std::vector<InputEvent>& out) {
    if (!_frames.empty()) {
        out.insert(out.end(), _frames.front().begin(), _frames.front().end());
        _frames.pop_front();
    }
    if (_cursor > 0) --_cursor;
}

}  // namespace Engine
