#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Utilities {

// Mobile settings of a scene: the target frame rate and, on the first frame, the engine's log
// switched off for good (the executables' own fatal messages still reach standard error).
// Apply, callable by name, sets the physics rate, the lights' shadows and every
// post-processing layer.
class FPSBooster : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FPSBooster>& t);

    int32_t _desiredFPS = 60;
    float _physFPS = 33;  // physics steps per second
    bool _shadows = false;
    bool _pp = false;

    void OnFirstFrame() override;

    // Physics step 1 / _physFPS s (a _physFPS of 0 or less, or not finite, is logged and the
    // step stays); hard shadows on every active light when _shadows, none otherwise; every
    // post-processing layer, active or not, in the scene or in a loaded template, enabled as _pp.
    void Apply();
};

}  // namespace Tarn::Utilities
