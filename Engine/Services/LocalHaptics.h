#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "Engine/Services/HapticsService.h"

namespace Engine {

struct HapticPulse {
    float gameTime;  // Time::Now() when the pulse began
    float realTime;  // Time::RealNow()
    int milliseconds;
    int amplitude;
    bool operator==(const HapticPulse&) const = default;
};

// Records pulses instead of vibrating, for tests and the debug overlay.
class LocalHaptics final : public HapticsService {
public:
    static constexpr size_t HistoryLength = 256;

    // The most recent pulses, oldest first.
    const std::deque<HapticPulse>& Pulses() const { return _pulses; }
    uint64_t TotalCount() const { return _total; }
    void Clear() { _pulses.clear(); }

protected:
    void Pulse(int milliseconds, int amplitude) override;

private:
    std::deque<HapticPulse> _pulses;
    uint64_t _total = 0;
};

}  // namespace Engine
