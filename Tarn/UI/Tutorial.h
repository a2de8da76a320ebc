#pragma once
#include "Tarn/Core/GameStateMachineUser.h"

namespace Tarn::UI {

// A "tap to start" screen: the first frame with any key or the primary pointer button held (the
// first finger counts) pushes a new running state and removes the screen's object.
class Tutorial : public Tarn::Core::GameStateMachineUser {
public:
    void OnFrame() override;

private:
    bool _confirmed = false;
};

}  // namespace Tarn::UI
