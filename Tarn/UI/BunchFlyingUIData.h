#pragma once
#include "Engine/Core/Asset.h"

namespace Tarn::UI {

// Settings of a bunch of flying icons (filled in with the flying icons).
class BunchFlyingUIData : public Engine::Asset {};

}  // namespace Tarn::UI
