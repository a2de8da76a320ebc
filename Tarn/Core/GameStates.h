#pragma once
#include "Tarn/Core/GameState.h"

namespace Tarn::Core {

// The level is being played.
class RunningState : public GameState {};
// The level is paused.
class PauseState : public GameState {};
// The player won the level.
class WinState : public GameState {};
// The player lost the level.
class LoseState : public GameState {};
// The scene is about to be replaced; nothing may follow it.
class SceneLoading : public GameState {};
// Free for game use.
class CustomStateA : public GameState {};
class CustomStateB : public GameState {};
// Free for game use; may directly follow itself.
class CustomStateC : public GameState {
public:
    bool CanRepeat() const override { return true; }
};

}  // namespace Tarn::Core
