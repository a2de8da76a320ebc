/*
 * Looks up the sound player once on creation and plays it at each game run callback. The handle is
 * checked each time, so a missing player means silence.
 */
#include "Tarn/Core/PlaySoundOnWin.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Tarn/Core/SoundPresetPlayer.h"

namespace Tarn {

void PlaySoundOnWin::Reflect(Engine::TypeBuilder<PlaySoundOnWin>&) {}

void PlaySoundOnWin::OnCreated() { _soundPlayer = Get<SoundPresetPlayer>(); }

void PlaySoundOnWin::OnGameRun() {
    if (SoundPresetPlayer* player = _soundPlayer.Get()) player->Play();
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PlaySoundOnWin, Tarn::Core::GameStateMachineUser)
