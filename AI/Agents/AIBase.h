#pragma once
#include <functional>
#include <memory>
#include <string>

#include "AI/Machine/StateMachine.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Core/GameStateMachineUser.h"

namespace Engine {
class UiText;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace AI {
class GeneralAISettings;
}  // namespace AI

namespace Tarn {

class UnitHasher;

// Base of agents that run a StateMachine: every frame the machine ticks, the optional state
// label is refreshed and, every _tickDelay seconds of game time, the think step runs. The level's
// end (win or lose) switches the agent off. Subclasses build their machine in InitStateMachine.
class AIBase : public Tarn::Core::GameStateMachineUser {
public:
    static void Reflect(Engine::TypeBuilder<AIBase>& t);
    ~AIBase() override;

    float _tickDelay = 1;  // seconds between think steps; a negative value thinks every frame
    std::unique_ptr<StateMachine> _fsm;
    Engine::Ptr<UnitHasher> _hasher;
    Engine::Ptr<Engine::UiText> _stateLabel;
    float _timeOfNextTick = 0;

    // The settings asset, or its construction defaults when the asset is missing (one error per
    // application says so).
    static const ::AI::GeneralAISettings& Settings();

    // Adds the transition from a to b to _fsm.
    void At(AIState* a, AIState* b, std::function<bool()> predicate);

    // The transform of the first unit, in the order given, that is not this agent's own object,
    // lies closer than d (d² is compared) and passes the predicate; missing and destroyed units
    // are skipped. Units are pointers or Ptr handles to components.
    template <class Units, class Predicate = bool (*)(const Engine::Component&)>
    Engine::Transform* GetNearest(const Units& units, float d, Predicate predicate = &AcceptAll) const;

    // The label's text: the commentary, or the last part of the state's dotted class name, then
    // GetAdditionalFsmDebugInfo.
    std::string DebugLabelText();

    void OnCreated() override;
    void OnFrame() override;

protected:
    virtual void InitStateMachine() = 0;
    virtual std::string GetAdditionalFsmDebugInfo() { return {}; }
    // The think step.
    virtual void Tick() {}
    void OnGameFinish() override;

private:
    static bool AcceptAll(const Engine::Component&) { return true; }
    template <class T>
    static T* Raw(T* unit) {
        return unit;
    }
    template <class T>
    static T* Raw(const Engine::Ptr<T>& unit) {
        return unit.Get();
    }
    void CreateStateLabel(const ::AI::GeneralAISettings& settings);
};

template <class Units, class Predicate>
Engine::Transform* AIBase::GetNearest(const Units& units, float d, Predicate predicate) const {
    const Engine::Vec3 here = transform().position();
    const float limit = d * d;
    for (const auto& entry : units) {
        auto* unit = Raw(entry);
        if (!unit || unit->sceneObject().IsDestroyPending() || &unit->sceneObject() == &sceneObject()) continue;
        if ((unit->transform().position() - here).SqrLength() >= limit) continue;
        if (!predicate(*unit)) continue;
        return &unit->transform();
    }
    return nullptr;
}

}  // namespace Tarn
