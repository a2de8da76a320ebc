#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Reflection.h"

namespace Engine {

// A moment of a state or clip that calls a method by name on the animated scene object.
struct AnimationEvent {
    float time = 0;  // seconds from the start of one pass
    std::string method;

    static void Reflect(RecordBuilder<AnimationEvent>& b) { b.Field("time", &AnimationEvent::time, "seconds from the start of a pass")
            .Field("method", &AnimationEvent::method, "name of the method called on the animated object"); }
};

namespace AnimationEvents {
// Most passes of a looping timeline that one step fires events for; a tiny looping state under
// a long frame would otherwise call its events hundreds of times in one frame.
inline constexpr int kMaxPassesPerStep = 16;

// Fires every event whose moment lies in (from, to], times in seconds since the state began
// (not wrapped). A `from` below zero stands for "just entered", so events at 0 fire too.
// `events` are sorted by time. A non-looping timeline stops at `duration`; a looping one repeats
// every `duration` seconds and fires its events once per pass. `fire` returns false to stop.
template <class F>
void FireCrossed(const std::vector<AnimationEvent>& events, float duration, bool loop, double from,
                 double to, F&& fire) {
    if (events.empty() || !(to > from)) return;
    const double d = duration;
    if (!loop || d <= 0) {
        double end = d > 0 ? d : 0;
        double lo = from < end ? from : end, hi = to < end ? to : end;
        if (from < 0) lo = -1;
        if (!(hi > lo)) return;
        for (const AnimationEvent& e : events) {
            double t = std::clamp(double(e.time), 0.0, end);
            if (t > lo && t <= hi && !fire(e)) return;
        }
        return;
    }
    long long first = from < 0 ? 0 : (long long)std::floor(from / d);
    long long last = (long long)std::floor(to / d);
    if (last - first >= kMaxPassesPerStep) first = last - kMaxPassesPerStep + 1;
    for (long long p = first; p <= last; ++p) {
        for (const AnimationEvent& e : events) {
            double t = double(p) * d + std::clamp(double(e.time), 0.0, d);
            if (t > from && t <= to && !fire(e)) return;
        }
    }
}
}  // namespace AnimationEvents

}  // namespace Engine
