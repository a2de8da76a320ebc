#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Tarn::Core {

class GameStateMachine;
class PausablesMember;

// The registry of pausable members. The list is process-wide and outlives scenes; entries of
// destroyed members are dropped when UpdatePausablesActivityAccordingToState runs. No pausing
// behaviour is attached yet.
class PausablesHub : public Engine::Component {
public:
    // Appends to the process-wide list (no duplicate check).
    void AddPausable(PausablesMember* member);
    void UpdatePausablesActivityAccordingToState();
    static const std::vector<Engine::Ptr<PausablesMember>>& Pausables() { return _pausables; }

    void OnEnabled() override;

private:
    static inline std::vector<Engine::Ptr<PausablesMember>> _pausables;
    Engine::Ptr<GameStateMachine> _gameStateMachine;
};

}  // namespace Tarn::Core
