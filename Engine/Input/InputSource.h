#pragma once
#include <vector>

#include "Engine/Input/InputEvent.h"

namespace Engine {

// Something that produces platform events: the input script of tests and the autoplayer, or a
// platform layer. The input system polls every source once per frame, before processing.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of the frame that is starting.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Engine
