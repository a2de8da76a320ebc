#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "Engine/Input/InputSource.h"
#include "Engine/Input/Key.h"
#include "Engine/Math/Vec2.h"

namespace Engine {

// Scripted input for tests and the autoplayer: events queued per frame, in screen pixels
// (origin lower left, y up). Calls add events to the frame at the cursor, which starts at the
// next frame to run; Wait moves the cursor on. The composite gestures (Click, Tap, Drag, Swipe)
// move the cursor past their last frame, so they chain: Click(a).Click(b) clicks twice.
//
//     InputScript::Get().Press({100, 200}).Wait().MoveTo({150, 200}).Wait().Release();
//     app.TickFrames(3);
class InputScript : public InputSource {
public:
    // The current application's script (the input system polls it every frame).
    static InputScript& Get();

    InputScript& Wait(int frames = 1);

    InputScript& MoveTo(Vec2 position);
    // Moves the mouse there and presses the button.
    InputScript& Press(Vec2 position, int button = 0);
    InputScript& Release(Vec2 position, int button = 0);
    // Releases where the mouse is.
    InputScript& Release(int button = 0);
    InputScript& Scroll(float notches);
    // Press in this frame, release in the next.
    InputScript& Click(Vec2 position, int button = 0);
    // Press at `from`, move in `frames` even steps to `to` (one step per frame), release there.
    InputScript& Drag(Vec2 from, Vec2 to, int frames, int button = 0);

    InputScript& KeyDown(Key key);
    InputScript& KeyUp(Key key);
    // Key down in this frame, up in the next.
    InputScript& Tap(Key key);

    InputScript& TouchBegin(int64_t finger, Vec2 position);
    InputScript& TouchMove(int64_t finger, Vec2 position);
    InputScript& TouchEnd(int64_t finger, Vec2 position);
    InputScript& TouchCancel(int64_t finger);
    // Finger down in this frame, up in the next.
    InputScript& TouchTap(int64_t finger, Vec2 position);
    // Finger down at `from`, moved in `frames` even steps to `to`, lifted there.
    InputScript& Swipe(int64_t finger, Vec2 from, Vec2 to, int frames);

    InputScript& Resize(int width, int height);

    // Frames that still hold events.
    int PendingFrames() const;
    bool IsDone() const { return PendingFrames() == 0; }
    void Clear();

    void Poll(std::vector<InputEvent>& out) override;

private:
    InputScript& Add(const InputEvent& e);
    std::deque<std::vector<InputEvent>> _frames;
    size_t _cursor = 0;
};

}  // namespace Engine
