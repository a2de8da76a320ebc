#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "AI/Machine/AIState.h"

// A finite-state machine for agents. Transitions leave a state's run-time class, not the state
// object, so two states of one class share their outgoing list; any-state transitions are tried
// before the current state's own; a decision delay, when above 0, drops every change asked for
// within that much game time of the last one.
class StateMachine {
public:
    class Transition {
    public:
        Transition(AIState* from, AIState* to, std::function<bool()> condition)
            : _from(from), _to(to), _condition(std::move(condition)) {}
        const std::function<bool()>& Condition() const { return _condition; }
        AIState* To() const { return _to; }
        // Empty for any-state transitions; never consulted when choosing.
        AIState* From() const { return _from; }

    private:
        AIState* _from;
        AIState* _to;
        std::function<bool()> _condition;
    };

    static const std::vector<Transition> EmptyTransitions;

    explicit StateMachine(float decisionDelay = 0);

    // Fires the first true any-state transition, else the first true one of the current state's
    // class, then ticks the current state (the new one after a change). Inline: it runs for
    // every agent every frame.
    void Tick() {
        AIState* next = FirstTrue(_anyTransitions.data(), _anyTransitions.data() + _anyTransitions.size());
        if (!next) next = FirstTrue(_currentBegin, _currentEnd);
        if (next) SetState(next);
        if (_currentState) _currentState->Tick();
    }
    // Changes the state unless it is the current one or the decision delay runs; a missing state
    // raises NullArgumentError and changes nothing.
    void SetState(AIState* newState);
    void AddTransition(AIState* from, AIState* to, std::function<bool()> predicate);
    void AddAnyTransition(AIState* state, std::function<bool()> predicate);

    AIState* CurrentState() const { return _currentState; }

private:
    static AIState* FirstTrue(const Transition* t, const Transition* end) {
        for (; t != end; ++t)
            if (t->Condition()()) return t->To();
        return nullptr;
    }
    void UseListOf(const AIState& state);

    std::unordered_map<std::type_index, std::vector<Transition>> _transitions;
    std::vector<Transition> _anyTransitions;
    // The list stored under the current state's class, or EmptyTransitions; Tick walks it by its
    // element range (one load less per tick), renewed whenever that list grows.
    const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
    const Transition* _currentBegin = nullptr;
    const Transition* _currentEnd = nullptr;
    AIState* _currentState = nullptr;
    float _decisionDelay;
    float _timeOfNextPossibleDecision = 0;
};
