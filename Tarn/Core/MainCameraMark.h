#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn::Utilities {

// Marks the scene object that carries the main camera.
class MainCameraMark : public SmartScript {};

}  // namespace Tarn::Utilities
