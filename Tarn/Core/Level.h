#pragma once
#include "Tarn/Core/GameStateMachineUser.h"

namespace Tarn::Gameplay {

// The per-level component: scene number and reward multiplier.
class Level : public Tarn::Core::GameStateMachineUser {};

}  // namespace Tarn::Gameplay
