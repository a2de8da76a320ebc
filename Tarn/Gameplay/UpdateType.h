#pragma once
#include <cstdint>

namespace Tarn::Common {

// When a follow, turn or zoom component does its work: in the frame's update (OnFrame), in
// every physics step (OnPhysicsStep, where the frame's duration is the fixed step), or after
// the frame's updates (OnLateFrame).
enum class UpdateType : int32_t { PerFrame = 0, PerPhysicsStep = 1, AfterFrame = 2 };

}  // namespace Tarn::Common
