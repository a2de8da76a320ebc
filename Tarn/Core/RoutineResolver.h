#pragma once
#include <string>
#include <unordered_map>

#include "Engine/Core/Routine.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// Named tweens and frame routines of the scene: running one under an id in use stops the one
// before, so a repeated effect never piles up.
class RoutineResolver : public Utilities::SmartScript {
public:
    // Kills the tween held under the id (without completing it), then keeps and plays this one.
    void Run(Engine::Tweening::Tween tween, const std::string& id);
    // Stops the routine held under the id, then keeps this one (which the caller has started).
    void Run(Engine::RoutineHandle routine, const std::string& id);

    // The entry under the id; an inactive handle when there is none.
    Engine::Tweening::Tween GetTween(const std::string& id) const;
    Engine::RoutineHandle GetRoutine(const std::string& id) const;
    bool IsTweenPlaying(const std::string& id) const;

    // Stop what the id holds; the entry stays.
    void StopTween(const std::string& id);
    using Engine::Component::StopRoutine;
    void StopRoutine(const std::string& id);

private:
    std::unordered_map<std::string, Engine::Tweening::Tween> _tweens;
    std::unordered_map<std::string, Engine::RoutineHandle> _routines;
};

}  // namespace Tarn
