#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

class SoundPresetPlayer;

// Plays the sound player on its object when the level starts running; despite the name it does
// nothing on a win.
class PlaySoundOnWin : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<PlaySoundOnWin>& t);

    // Found on the same object on creation; may stay empty.
    Engine::Ptr<SoundPresetPlayer> _soundPlayer;

    void OnCreated() override;

protected:
    void OnGameRun() override;
};

}  // namespace Tarn
