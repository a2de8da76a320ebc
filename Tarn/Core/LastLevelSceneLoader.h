#pragma once
#include "Engine/Core/Component.h"

namespace Tarn::Gameplay {

// Loads the last played level on its first frame (the boot scene's way into the game).
class LastLevelSceneLoader : public Engine::Component {
public:
    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
