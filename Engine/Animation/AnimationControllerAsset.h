#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

enum class AnimationParamKind { Float, Bool, Trigger };
// If / IfNot test a bool or trigger; the others compare a float with the threshold.
enum class AnimationConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimationParameter {
    std::string name;
    AnimationParamKind kind = AnimationParamKind::Float;
    float defaultValue = 0;  // a bool or trigger starts set when this is not 0

    static void Reflect(RecordBuilder<AnimationParameter>& b);
};

struct AnimationCondition {
    std::string parameter;
    AnimationConditionMode mode = AnimationConditionMode::If;
    float threshold = 0;

    static void Reflect(RecordBuilder<AnimationCondition>& b);
};

// A move to another state: all conditions must hold and, with an exit time, the current state
// must have run at least `exitTime` passes (normalised time). A transition without conditions
// needs an exit time.
struct AnimationTransition {
    std::string to;
    std::vector<AnimationCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float blend = 0;  // cross-fade seconds
    // Any-state transitions only: may fire while the layer is already in `to`, restarting it.
    bool toSelf = false;

    static void Reflect(RecordBuilder<AnimationTransition>& b);
};

struct AnimationStateInfo {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTransition> transitions;

    static void Reflect(RecordBuilder<AnimationStateInfo>& b);
};

struct AnimationLayerInfo {
    std::string name;
    float weight = 1;
    std::string defaultState;  // the first state when empty
    std::vector<AnimationStateInfo> states;
    // Tried before the current state's own transitions.
    std::vector<AnimationTransition> anyStateTransitions;

    static void Reflect(RecordBuilder<AnimationLayerInfo>& b);
};

// The description an AnimationController runs: parameters and layers of states. Authored as
// content/Resources/<name>.json.
class AnimationControllerAsset : public Asset {
public:
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationLayerInfo> layers;

    static void Reflect(TypeBuilder<AnimationControllerAsset>& b);

    // Names resolved to indexes, made on first use. Names that resolve to nothing are warned
    // about once and left out.
    struct Condition {
        int param;
        AnimationParamKind kind;
        AnimationConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float blend;
        bool toSelf;
    };
    struct State {
        std::string name;
        uint32_t hash;
        float duration;
        bool loop;
        std::vector<AnimationEvent> events;  // sorted by time
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        float weight;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        int FindState(uint32_t hash) const;
    };
    struct Param {
        std::string name;
        uint32_t hash;
        AnimationParamKind kind;
        float defaultValue;
    };
    struct Graph {
        std::vector<Param> params;
        std::vector<Layer> layers;
        int FindParam(uint32_t hash) const;
    };

    const std::shared_ptr<const Graph>& graph() const;
    // Call after editing the fields of an asset that is already in use; controllers pick the
    // new graph up on their next step and start over.
    void Rebuild();

    // Every authoring problem of the fields, as the content checker reports them.
    std::vector<std::string> Problems() const;

private:
    mutable std::shared_ptr<const Graph> _graph;
};

// The 32-bit name hash that parameter and state ids are made of (FNV-1a).
uint32_t AnimationNameHash(std::string_view name);

}  // namespace Engine
