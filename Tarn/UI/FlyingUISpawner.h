#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// The scene service that flies coin icons (filled in with the flying icons).
class FlyingUISpawner : public Tarn::Utilities::SmartScript {};

}  // namespace Tarn
