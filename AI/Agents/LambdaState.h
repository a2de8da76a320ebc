#pragma once
#include <functional>
#include <string>

#include "AI/Machine/AIState.h"

namespace Tarn {

// A state made of three callbacks instead of a class of its own. A missing callback is the one
// shared callback that does nothing.
class LambdaState : public AIState {
public:
    using Callback = std::function<void()>;

    LambdaState(Callback onEnter, Callback tick, Callback onExit, std::string commentary);
    // Enter and exit do nothing.
    LambdaState(Callback tick, std::string commentary);

    void OnEnter() override { _onEnter(); }
    void Tick() override { _tick(); }
    void OnExit() override { _onExit(); }

    static const Callback& Nothing();

private:
    Callback _onEnter;
    Callback _tick;
    Callback _onExit;
};

}  // namespace Tarn
