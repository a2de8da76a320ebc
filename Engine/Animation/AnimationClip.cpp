/*
 * Registers the clip's fields for reflection and keeps its events ordered by time.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>

#include "Engine/Core/Register.h"

namespace Engine {

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& b) {
    b.Field("duration", &AnimationClip::duration, "seconds of one pass").Field("loop", &AnimationClip::loop, "repeat the pass; off: the clip ends after one").Field("events", &AnimationClip::events, "methods called at moments of each pass");
}

void AnimationClip::SortEvents() {
    auto earlier = [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; };
    // Repeated calls on a sorted list cost one pass. The sort is stable, so two events at 0.5 keep
    // the order they were listed in.
    if (!std::is_sorted(events.begin(), events.end(), earlier)) std::stable_sort(events.begin(), events.end(), earlier);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::AnimationClip, Engine::Asset)
