#pragma once
#include <memory>

#include "AI/Agents/AIBase.h"
#include "AI/Agents/LambdaState.h"
#include "AI/Agents/MoveTowardsTargetState.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
class CharacterBody;
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

// The hunters demo's agents: they wander in a lambda state and switch to a chase state while a
// quarry is in range, moving by their character controller or, without one, their rigid body.
class DemoAgent : public Tarn::AIBase {
public:
    static void Reflect(Engine::TypeBuilder<DemoAgent>& t);
    DemoAgent();
    ~DemoAgent() override;

    float _range = 8;                       // a quarry closer than this is chased (or fled)
    float _wanderSpeed = 1.5f;
    Engine::Vec2 _runSpeedRange{3.5f, 4.5f};
    float _arenaRadius = 13;                // the wander turns back toward the middle beyond it

    bool IsChasing() const;
    Engine::Transform* Quarry() const;

protected:
    void InitStateMachine() override;
    // +1 runs toward the quarry, -1 away from it.
    virtual int Direction() const = 0;
    // The first quarry within _range, in the order the agent keeps them.
    virtual Engine::Transform* FindQuarry() const = 0;

private:
    void Wander();
    void Move(Engine::Vec3 velocity);

    Engine::CharacterBody* _cc = nullptr;
    Engine::RigidBody* _rb = nullptr;
    std::unique_ptr<Tarn::LambdaState> _wander;
    std::unique_ptr<Tarn::AI::Hunter::MoveTowardsTargetState> _chase;
    Engine::Vec3 _heading{1, 0, 0};
    float _turnIn = 0;
};
