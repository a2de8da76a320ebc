#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// Marks a unit of either side.
class Unit : public Tarn::Utilities::SmartScript {};

}  // namespace Tarn
