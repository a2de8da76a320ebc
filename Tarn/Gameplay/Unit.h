#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// Marks a unit of either side; it carries no data. Player and Enemy derive from it.
class Unit : public Tarn::Utilities::SmartScript {};

}  // namespace Tarn
