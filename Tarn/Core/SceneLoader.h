#pragma once
#include "Engine/Core/Component.h"

namespace Tarn::Core {

// The one service that replaces the scene.
class SceneLoader : public Engine::Component {};

}  // namespace Tarn::Core
