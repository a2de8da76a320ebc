#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class Collider;
class NavAgent;
enum class NavAvoidance;
template <class T>
class TypeBuilder;
}  // namespace Engine

class BotRoot;

// Drives a unit's navigation agent on the island: walks it off its boat, lets it jump ashore,
// then steers it toward its current target. A unit that walks avoids the others at its agent's
// authored quality; one that stands or fights at the lowest (a fighting one is held in place and
// plans no avoidance at all), and a dead one avoids nobody.
class BotMovement : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotMovement>& t);

    Engine::Ptr<BotRoot> _botRoot;
    bool _canMove = true;  // may the unit chase its target
    bool _was = false;     // an enemy's delayed start has been scheduled

    // Win or lose: every unit stands where it is.
    void RestartPos();
    void ExitBoat();
    void ExitBoatDelay();
    void RandomJump();
    // Called by name from the end of the jump animation.
    void JumpEnd();
    // The enemy's delayed start has run out.
    void AllowMove();

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnTriggerBegin(Engine::Collider& other) override;

private:
    void AvoidAsWalking(Engine::NavAgent& agent, bool walking);

    Engine::NavAvoidance _walkingAvoidance{};  // the agent's authored quality
};
