/*
 * Publishes the preset's clip list and its pitch and volume ranges to the engine's reflection by
 * name, and registers the type as an asset.
 */
#include "Tarn/Core/SoundPreset.h"

#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Register.h"

namespace Tarn {

void SoundPreset::Reflect(Engine::TypeBuilder<SoundPreset>& t) {
    t.Field("clips", &SoundPreset::clips, "clips drawn from with equal chance on each play").Field("pitch", &SoundPreset::pitch, "(lowest, highest) pitch drawn on each play; 1 is the clip's own speed").Field("volume", &SoundPreset::volume, "(lowest, highest) volume drawn on each play, 0..1");
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SoundPreset, Engine::Asset)
