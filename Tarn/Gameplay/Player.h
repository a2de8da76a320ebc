#pragma once
#include "Tarn/Gameplay/Unit.h"

namespace Tarn {

// Marks the single player object of the scene.
class Player : public Tarn::Unit {};

}  // namespace Tarn
