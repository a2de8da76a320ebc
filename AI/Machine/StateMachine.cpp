/*
 * Switches between agent states and keeps the element range that Tick walks in step with the
 * current one. A change exits the old state, selects the list of the new state's class, then
 * enters the new state. Transitions may be added while a state is current, so AddTransition renews
 * the range as well.
 */
#include "AI/Machine/StateMachine.h"

#include <typeinfo>

#include "Engine/Core/Error.h"
#include "Engine/Core/Time.h"

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions;

StateMachine::StateMachine(float decisionDelay) : _decisionDelay(decisionDelay) {}

void StateMachine::UseListOf(const AIState& state) {
    auto found = _transitions.find(std::type_index(typeid(state)));
    _currentTransitions = found != _transitions.end() ? &found->second : &EmptyTransitions;
    _currentBegin = _currentTransitions->data();
    _currentEnd = _currentBegin + _currentTransitions->size();
}

void StateMachine::SetState(AIState* newState) {
    if (!newState) throw Engine::NullArgumentError("StateMachine.SetState: the new state is missing");
    // Tested before the delay, so asking for the current state neither restarts it nor uses up a
    // decision.
    if (newState == _currentState) return;
    if (_decisionDelay > 0) {
        const float now = Engine::Time::Now();
        // Dropped, not queued: with a delay of 0.5 and a change at 10.0, requests before 10.5 are
        // lost unless made again.
        if (now < _timeOfNextPossibleDecision) return;
        _timeOfNextPossibleDecision = now + _decisionDelay;
    }
    if (_currentState) _currentState->OnExit();
    _currentState = newState;
    UseListOf(*newState);
    newState->OnEnter();
}

void StateMachine::AddTransition(AIState* from, AIState* to, std::function<bool()> predicate) {
    if (!from || !to) throw Engine::NullArgumentError("StateMachine.AddTransition: a state is missing");
    if (!predicate) throw Engine::NullArgumentError("StateMachine.AddTransition: the condition is missing");
    auto& list = _transitions[std::type_index(typeid(*from))];
    list.emplace_back(from, to, std::move(predicate));
    // The current state's list may have moved as it grew, or have just been made for its class.
    if (_currentTransitions == &list || (_currentState && typeid(*_currentState) == typeid(*from))) {
        _currentTransitions = &list;
        _currentBegin = list.data();
        _currentEnd = _currentBegin + list.size();
    }
}

void StateMachine::AddAnyTransition(AIState* state, std::function<bool()> predicate) {
    if (!state) throw Engine::NullArgumentError("StateMachine.AddAnyTransition: the state is missing");
    if (!predicate) throw Engine::NullArgumentError("StateMachine.AddAnyTransition: the condition is missing");
    // Tick takes the first true condition, so the order of adding is the priority.
    _anyTransitions.emplace_back(nullptr, state, std::move(predicate));
}
