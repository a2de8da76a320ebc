/*
 * Registers SoundPreset as an engine asset and exposes its clips and its pitch and volume ranges
 * to reflection.
 */
#include "Tarn/Core/SoundPreset.h"

#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Register.h"

namespace Tarn {

void SoundPreset::Reflect(Engine::TypeBuilder<SoundPreset>& t) {
    t.Field("clips", &SoundPreset::clips).Field("pitch", &SoundPreset::pitch).Field("volume", &SoundPreset::volume);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SoundPreset, Engine::Asset)
