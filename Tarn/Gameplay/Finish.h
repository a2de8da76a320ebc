#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// The level's finish line (its interaction comes with the interactors).
class Finish : public Tarn::Utilities::SmartScript {};

}  // namespace Tarn
