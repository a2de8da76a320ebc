#pragma once
#include <cstdint>
#include <memory>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// Plays a sound clip. Playback runs on real time (the clock of Application::Tick), not game
// time: pausing the game through the time scale does not stretch a sound. A clip plays for its
// length divided by the pitch; pitches below 0.01 count as 0.01.
class SoundSource : public Component {
public:
    Ptr<SoundClip> clip;
    float volume = 1;
    float pitch = 1;
    bool playOnStart = true;  // plays whenever the component is enabled
    bool loop = false;
    bool mute = false;

    static void Reflect(TypeBuilder<SoundSource>& b);

    // Starts the clip from its beginning (again, if it was playing). A disabled source or one
    // without a clip logs a warning and plays nothing.
    void Play();
    void Stop();
    // Take effect at once. Writing the fields works too; the change then counts from the moment
    // it is noticed (a read of IsPlaying or time, or the end of the frame).
    void SetPitch(float value);
    void SetVolume(float value);
    bool IsPlaying() const;
    // Seconds into the clip (wrapped for a looping clip); 0 when not playing.
    double time() const;

    void OnEnabled() override;
    void OnDisabled() override;

    static constexpr float kMinPitch = 0.01f;

private:
    friend class AudioSystem;
    double Position() const;  // seconds into the clip, not wrapped
    void Rebase() const;      // picks up a changed pitch from now on
    void Send();              // passes changed volume, pitch or loop on to the output
    float Rate() const { return pitch > kMinPitch ? pitch : kMinPitch; }

    std::shared_ptr<const SoundSamples> _samples;
    uint32_t _voice = 0;
    bool _playing = false;
    double _length = 0;
    mutable double _startReal = 0;
    mutable double _startPosition = 0;
    mutable float _rate = 1;
    float _sentVolume = 1;
    float _sentRate = 1;
    bool _sentLoop = false;
    int _slot = -1;
};

}  // namespace Engine
