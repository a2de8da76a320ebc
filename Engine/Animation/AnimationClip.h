#pragma once
#include <vector>

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// A named piece of animation for a ClipPlayer: its length, whether it repeats, and its events.
// Authored as content/Resources/<name>.json.
class AnimationClip : public Asset {
public:
    float duration = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;

    static void Reflect(TypeBuilder<AnimationClip>& b);
    void OnLoaded() override { SortEvents(); }
    // Puts the events in time order; players call it before use, so code may append freely.
    void SortEvents();
};

}  // namespace Engine
