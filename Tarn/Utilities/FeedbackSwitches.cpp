/*
 * Loads two on/off settings from the preference store on first use and answers later calls from
 * the cached copy. Getters and setters load first; a setter then updates the cache and the store,
 * and the sound setter goes on to the master volume.
 */
#include "Tarn/Utilities/FeedbackSwitches.h"

#include <exception>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Preferences.h"

namespace Tarn {

namespace {
bool ReadSwitch(const char* key) {
    try {
        return Engine::Preferences::GetInt(key, 1) != 0;
    } catch (const std::exception& e) {
        // A damaged or unreadable value leaves the switch on; the player can set it again.
        Engine::Log::Warning(std::string("FeedbackSwitches: cannot read ") + key + ": " + e.what());
        return true;
    }
}

void WriteSwitch(const char* key, bool on) {
    try {
        Engine::Preferences::SetInt(key, on ? 1 : 0);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("FeedbackSwitches: cannot save ") + key + ": " + e.what());
    }
}
}  // namespace

void FeedbackSwitches::Read() {
    if (_read) return;
    // Set before the loads, so a failed read is not retried and that switch stays on until it is
    // set.
    _read = true;
    _sound = ReadSwitch(SoundKey);
    _vibration = ReadSwitch(VibrationKey);
}

bool FeedbackSwitches::SoundOn() {
    FeedbackSwitches& s = Get();
    s.Read();
    return s._sound;
}

bool FeedbackSwitches::VibrationOn() {
    FeedbackSwitches& s = Get();
    s.Read();
    return s._vibration;
}

void FeedbackSwitches::SetSoundOn(bool on) {
    FeedbackSwitches& s = Get();
    // Without this, a later first load would replace the new value with the stored one, which is
    // stale if the write failed.
    s.Read();
    s._sound = on;
    WriteSwitch(SoundKey, on);
    ApplySound();
}

void FeedbackSwitches::SetVibrationOn(bool on) {
    FeedbackSwitches& s = Get();
    s.Read();
    s._vibration = on;
    WriteSwitch(VibrationKey, on);
}

// Loading alone leaves the volume untouched, so a stored off silences the audio system only once
// this runs.
void FeedbackSwitches::ApplySound() { Engine::AudioSystem::Get().SetMasterVolume(SoundOn() ? 1.0f : 0.0f); }

}  // namespace Tarn
