#pragma once
#include "Tarn/Gameplay/Unit.h"

namespace Tarn {

// Marks the single player object of the scene, which other components find (through
// CommonGameplayFacade::_player) and test contacts against; it carries no data.
class Player : public Tarn::Unit {};

}  // namespace Tarn
