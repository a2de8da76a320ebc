/*
 * Drives an agent that wanders until FindQuarry returns something, then hands over to a chase
 * state until it returns null. Subclasses supply FindQuarry and Direction, whose sign picks chase
 * or flight. InitStateMachine has to run before movement, since it finds the body that Move steers
 * and builds both states.
 */
#include "App/Demos/DemoAgent.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/CharacterBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Utilities/TarnMath.h"

using Tarn::Utilities::TarnMath;

void DemoAgent::Reflect(Engine::TypeBuilder<DemoAgent>& t) {
    t.Field("_range", &DemoAgent::_range, "metres: a quarry closer than this is chased (or fled)")
        .Field("_wanderSpeed", &DemoAgent::_wanderSpeed, "metres per second while wandering")
        .Field("_runSpeedRange", &DemoAgent::_runSpeedRange, "(lowest, highest) metres per second, drawn for each chase or flight")
        .Field("_arenaRadius", &DemoAgent::_arenaRadius, "metres from the middle beyond which the wander turns back");
}

DemoAgent::DemoAgent() { _tickDelay = 0.5f; }
DemoAgent::~DemoAgent() = default;

void DemoAgent::InitStateMachine() {
    _cc = Get<Engine::CharacterBody>();
    // The rigid body is looked up only without a character body, so at most one of the two
    // pointers is set.
    _rb = _cc ? nullptr : Get<Engine::RigidBody>();
    _fsm = std::make_unique<StateMachine>(0.0f);
    _wander = std::make_unique<Tarn::LambdaState>([this] { Wander(); }, "Wander");
    auto supplier = [this] { return FindQuarry(); };
    if (_cc)
        _chase = std::make_unique<Tarn::AI::Hunter::MoveTowardsTargetState>(transform(), _cc, supplier, _runSpeedRange,
                                                                             Direction(), Direction() > 0 ? "Chase" : "Flee");
    else
        _chase = std::make_unique<Tarn::AI::Hunter::MoveTowardsTargetState>(transform(), _rb, supplier, _runSpeedRange, Direction());
    // Both transitions ask the same question with opposite answers, so their conditions cannot
    // hold together for the same result.
    At(_wander.get(), _chase.get(), [this] { return FindQuarry() != nullptr; });
    At(_chase.get(), _wander.get(), [this] { return FindQuarry() == nullptr; });
    _heading = transform().forward();
    _heading.y = 0;
    _fsm->SetState(_wander.get());
}

// Also false before InitStateMachine has made the state machine.
bool DemoAgent::IsChasing() const { return _fsm && _fsm->CurrentState() == _chase.get(); }

Engine::Transform* DemoAgent::Quarry() const { return IsChasing() ? _chase->Target() : nullptr; }

void DemoAgent::Move(Engine::Vec3 velocity) {
    if (_cc)
        _cc->Walk(velocity);
    else if (_rb)
        _rb->SetVelocity(velocity);
}

void DemoAgent::Wander() {
    const Engine::Vec3 position = transform().position();
    _turnIn -= Engine::Time::Delta();
    if (Engine::Vec3{position.x, 0, position.z}.Length() > _arenaRadius) {
        _heading = Engine::Vec3{-position.x, 0, -position.z}.Normalized();
        // Holds the inward heading for a second, so the agent does not turn at random as soon as
        // it is back inside.
        _turnIn = 1;
    } else if (_turnIn <= 0) {
        const float angle = TarnMath::Random(-1.2f, 1.2f);
        const float c = std::cos(angle), s = std::sin(angle);
        // Rotates the heading about the vertical axis by up to 1.2 radians either way, keeping its
        // length, so the path bends instead of reversing.
        _heading = Engine::Vec3{_heading.x * c - _heading.z * s, 0, _heading.x * s + _heading.z * c};
        _turnIn = TarnMath::Random(0.8f, 2.0f);
    }
    transform().SetForward(_heading);
    Move(_heading * _wanderSpeed);
}

ENGINE_REGISTER(DemoAgent, Tarn::AIBase)
