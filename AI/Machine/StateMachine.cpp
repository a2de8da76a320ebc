#include "AI/Machine/StateMachine.h"

#include <typeinfo>

#include "Engine/Core/Error.h"
#include "Engine/Core/Time.h"

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions;

StateMachine::StateMachine(float decisionDelay) : _decisionDelay(decisionDelay) {}

namespace {

const StateMachine::Transition* FirstTrue(const std::vector<StateMachine::Transition>& list) {
    for (const auto& t : list)
        if (t.Condition()()) return &t;
    return nullptr;
}

}  // namespace

void StateMachine::Tick() {
    const Transition* chosen = FirstTrue(_anyTransitions);
    if (!chosen) chosen = FirstTrue(*_currentTransitions);
    if (chosen) SetState(chosen->To());
    if (_currentState) _currentState->Tick();
}

void StateMachine::SetState(AIState* newState) {
    if (!newState) throw Engine::NullArgumentError("StateMachine.SetState: the new state is missing");
    if (newState == _currentState) return;
    if (_decisionDelay > 0) {
        const float now = Engine::Time::Now();
        if (now < _timeOfNextPossibleDecision) return;
        _timeOfNextPossibleDecision = now + _decisionDelay;
    }
    if (_currentState) _currentState->OnExit();
    _currentState = newState;
    auto found = _transitions.find(std::type_index(typeid(*newState)));
    _currentTransitions = found != _transitions.end() ? &found->second : &EmptyTransitions;
    newState->OnEnter();
}

void StateMachine::AddTransition(AIState* from, AIState* to, std::function<bool()> predicate) {
    if (!from || !to) throw Engine::NullArgumentError("StateMachine.AddTransition: a state is missing");
    if (!predicate) throw Engine::NullArgumentError("StateMachine.AddTransition: the condition is missing");
    _transitions[std::type_index(typeid(*from))].emplace_back(from, to, std::move(predicate));
}

void StateMachine::AddAnyTransition(AIState* state, std::function<bool()> predicate) {
    if (!state) throw Engine::NullArgumentError("StateMachine.AddAnyTransition: the state is missing");
    if (!predicate) throw Engine::NullArgumentError("StateMachine.AddAnyTransition: the condition is missing");
    _anyTransitions.emplace_back(nullptr, state, std::move(predicate));
}
