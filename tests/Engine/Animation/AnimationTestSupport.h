/*
 * Shared helpers for the animation tests: a component that records the events it receives, and
 * short builders for the states, transitions and conditions of a controller asset. The builders
 * fill the engine's records by position, so a test can write a whole graph as nested calls. Event
 * times are in seconds of state time, while exit times count passes.
 */
#pragma once
#include <string>
#include <vector>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Time.h"

namespace AnimationTests {

// Collects the animation events a scene object receives, with the game time of each call.
class EventLog : public Engine::Component {
public:
    // Note appends to both lists, so entry i of one belongs to entry i of the other until a test
    // clears only one of them.
    std::vector<std::string> calls;
    std::vector<float> times;
    void Note(const char* what) {
        calls.push_back(what);
        times.push_back(Engine::Time::Now());
    }
    void Hit() { Note("Hit"); }
    void Step() { Note("Step"); }
    void JumpEnd() { Note("JumpEnd"); }
    void Attack() { Note("Attack"); }
    // Events reach a component through its reflected method names, so a new event name needs both
    // a method and an entry here.
    static void Reflect(Engine::TypeBuilder<EventLog>& b) {
        b.Method("Hit", &EventLog::Hit).Method("Step", &EventLog::Step).Method("JumpEnd", &EventLog::JumpEnd).Method("Attack", &EventLog::Attack);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c == what;
        return n;
    }
};

inline Engine::AnimationStateInfo State(std::string name, float duration, bool loop = false,
                                        std::vector<Engine::AnimationEvent> events = {},
                                        std::vector<Engine::AnimationTransition> transitions = {}) {
    return {std::move(name), duration, loop, std::move(events), std::move(transitions)};
}

// The defaults describe an instant transition driven by conditions alone. exitTime matters only
// with hasExitTime, where 1 means one full pass.
inline Engine::AnimationTransition To(std::string to, std::vector<Engine::AnimationCondition> conditions,
                                      bool hasExitTime = false, float exitTime = 1, float blend = 0, bool toSelf = false) {
    return {std::move(to), std::move(conditions), hasExitTime, exitTime, blend, toSelf};
}

// If and IfNot carry a threshold of 0 that has no meaning for them. If serves bools and triggers
// alike.
inline Engine::AnimationCondition If(std::string p) { return {std::move(p), Engine::AnimationConditionMode::If, 0}; }
inline Engine::AnimationCondition IfNot(std::string p) { return {std::move(p), Engine::AnimationConditionMode::IfNot, 0}; }
inline Engine::AnimationCondition Greater(std::string p, float t) { return {std::move(p), Engine::AnimationConditionMode::Greater, t}; }
inline Engine::AnimationCondition Less(std::string p, float t) { return {std::move(p), Engine::AnimationConditionMode::Less, t}; }

// Unique asset names, since the asset registry outlives each test's application.
inline std::string UniqueName(const char* stem) {
    // An inline function has one static counter for the whole program, so names stay unique across
    // test files too.
    static int n = 0;
    return std::string(stem) + "_" + std::to_string(++n);
}

}  // namespace AnimationTests
