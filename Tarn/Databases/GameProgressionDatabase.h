#pragma once
#include "Tarn/Core/GameStateMachineUser.h"

namespace Tarn::Databases {

// The player's progress: money, passed levels and the level counters.
class GameProgressionDatabase : public Tarn::Core::GameStateMachineUser {};

}  // namespace Tarn::Databases
