/*
 * Plays voices through an SDL audio device, with one mixer shared by two threads: SDL's audio
 * thread pulls mixed frames through the callback while the engine starts, changes and stops
 * voices. The forwarding methods hold the device lock while they touch the mixer, which keeps the
 * callback out meanwhile. An object with a device also owns one start of SDL's audio subsystem and
 * gives it back when destroyed.
 */
#include "Engine/Audio/SdlAudioOutput.h"

#include <SDL.h>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {
// Holds the device lock for a scope.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID d) : _d(d) { SDL_LockAudioDevice(_d); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_d); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _d;
};
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const char* driver) {
    // SDL chooses the driver while the subsystem starts, so the hint has to come first.
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound: SDL audio could not start (") + SDL_GetError() + ").");
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    // The callback's user data is set once the object exists; until the device is unpaused the
    // callback does not run.
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(0, 48000));
    want.userdata = out.get();
    // Only the frequency may differ from the request; SDL converts format and channels itself, so
    // the callback can count on stereo float.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        Log::Info(std::string("No sound: no audio device opened (") + SDL_GetError() + ").");
        // The device is still 0 here, so the destructor returns early and the subsystem is quit
        // once, below.
        out.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->_device = dev;
    // The mixer needs the rate the device really runs at before unpausing lets the callback in.
    out->_mixer = AudioMixer(have.freq);
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOutput::SdlAudioOutput(uint32_t device, int rate) : _device(device), _mixer(rate) {}

SdlAudioOutput::~SdlAudioOutput() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
    auto* o = static_cast<SdlAudioOutput*>(self);
    // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes ask for 1024
    // frames.
    o->_mixer.Mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

void SdlAudioOutput::Start(uint32_t voice, const Voice& v) {
    DeviceLock lock(_device);
    _mixer.Start(voice, v);
}

void SdlAudioOutput::Update(uint32_t voice, float volume, float rate, bool loop) {
    DeviceLock lock(_device);
    _mixer.Update(voice, volume, rate, loop);
}

void SdlAudioOutput::Stop(uint32_t voice) {
    DeviceLock lock(_device);
    _mixer.Stop(voice);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    DeviceLock lock(_device);
    _mixer.SetMasterVolume(volume);
}

size_t SdlAudioOutput::VoiceCount() const {
    DeviceLock lock(_device);
    return _mixer.VoiceCount();
}

}  // namespace Engine
