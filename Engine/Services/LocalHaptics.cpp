/*
 * Stores each pulse with both clock readings and drops the oldest past HistoryLength, while _total
 * keeps counting.
 */
#include "Engine/Services/LocalHaptics.h"

#include "Engine/Core/Time.h"

namespace Engine {

void LocalHaptics::Pulse(int milliseconds, int amplitude) {
    _pulses.push_back({Time::Now(), Time::RealNow(), milliseconds, amplitude});
    if (_pulses.size() > HistoryLength) _pulses.pop_front();
    ++_total;
}

}  // namespace Engine
