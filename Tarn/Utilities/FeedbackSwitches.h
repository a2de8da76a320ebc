#pragma once
#include "Engine/Core/Application.h"

namespace Tarn {

// The player's sound and vibration switches, kept in the preference store ("SoundOn",
// "VibrationOn"; 1 or 0, both on by default). Read once per application and cached; setting one
// writes it at once and applies it: sound off sets the audio system's master volume to 0 (and
// TarnSound plays nothing), vibration off makes TarnHaptic drop every request.
class FeedbackSwitches : public Engine::EngineModule {
public:
    static constexpr const char* SoundKey = "SoundOn";
    static constexpr const char* VibrationKey = "VibrationOn";

    static bool SoundOn();
    static bool VibrationOn();
    static void SetSoundOn(bool on);
    static void SetVibrationOn(bool on);
    // Sets the audio system's master volume from the sound switch.
    static void ApplySound();

private:
    static FeedbackSwitches& Get() { return Engine::Application::Current().Module<FeedbackSwitches>(); }
    void Read();

    bool _read = false;
    bool _sound = true;
    bool _vibration = true;
};

}  // namespace Tarn
