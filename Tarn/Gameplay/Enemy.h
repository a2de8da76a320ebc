#pragma once
#include "Tarn/Gameplay/Unit.h"

namespace Tarn {

// Marks an enemy object; it carries no data.
class Enemy : public Tarn::Unit {};

}  // namespace Tarn
