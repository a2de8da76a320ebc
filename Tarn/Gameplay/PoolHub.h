#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// The scene's object pools (filled in with the pools).
class PoolHub : public Tarn::Utilities::SmartScript {};

}  // namespace Tarn
