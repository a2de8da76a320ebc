#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SoundSource;
}  // namespace Engine

namespace Tarn {

class SoundPreset;

// Drives a sound source with presets: each play draws a preset, then its clip, pitch and volume.
//
// It takes over the source's play-on-start: the engine's source would sound its authored clip
// when enabled and this player the drawn one on the first frame, so on creation it clears the
// source's flag (stopping a sound already started by it) and plays once, drawn, on its first frame.
class SoundPresetPlayer : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<SoundPresetPlayer>& t);

    std::vector<Engine::Ptr<SoundPreset>> soundPresets;
    // Empty: the sound source on this object, looked up when needed.
    Engine::Ptr<Engine::SoundSource> _audioSource;

    // Draws a preset (EmptyError "You trying to get random element from null or empty array!"
    // without one), then, unless the preset has no clips, sets the source's clip, pitch and
    // volume from it.
    void Reinit();
    // Reinit, then starts the source.
    void Play();

    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void FindSource();
    void TakeOverPlayOnStart();

    bool _playOnStart = false;
};

}  // namespace Tarn
