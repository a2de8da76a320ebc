#pragma once

namespace Engine {

// The platform's vibration call behind the haptics package. Vibrate applies the rules every
// implementation shares (the settings switch, nothing for a non-positive duration) and hands
// the rest to Pulse.
class HapticsService {
public:
    virtual ~HapticsService() = default;
    // Vibrates for `milliseconds` at `amplitude` (the platform's amplitude scale). Returns whether
    // a pulse was asked of the platform.
    bool Vibrate(int milliseconds, int amplitude);

protected:
    virtual void Pulse(int milliseconds, int amplitude) = 0;
};

}  // namespace Engine
