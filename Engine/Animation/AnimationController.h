#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationControllerAsset.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// A parameter name turned into an id once (a 32-bit name hash); the same id serves every
// controller.
struct AnimationParamId {
    uint32_t hash = 0;
    bool operator==(const AnimationParamId&) const = default;
};

// Runs an AnimationControllerAsset on a scene object: parameters, layers of states, transitions
// and timed events, which call a method by name on the scene object (SceneObject::Call). All
// controllers step together after the late frame (FrameHook::Animation), in game time unless
// `unscaledTime` is set. Unknown parameter or state names log a warning (once per name and
// controller) and change nothing. Enabling the component starts every layer over in its
// default state with default parameters.
class AnimationController : public Component {
public:
    Ptr<AnimationControllerAsset> controller;
    float speed = 1;
    bool unscaledTime = false;

    static void Reflect(TypeBuilder<AnimationController>& b);

    // Replaces the asset and starts over.
    void SetController(AnimationControllerAsset* asset);

    static AnimationParamId ParamId(std::string_view name);

    void SetParam(std::string_view name, float value);
    void SetParam(std::string_view name, int value) { SetParam(name, float(value)); }
    void SetParam(std::string_view name, bool value);
    void SetParam(AnimationParamId id, float value);
    void SetParam(AnimationParamId id, int value) { SetParam(id, float(value)); }
    void SetParam(AnimationParamId id, bool value);
    void Trigger(std::string_view name);
    void Trigger(AnimationParamId id);
    void ClearTrigger(std::string_view name);
    void ClearTrigger(AnimationParamId id);

    float GetFloat(std::string_view name) const;
    float GetFloat(AnimationParamId id) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(AnimationParamId id) const;
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(AnimationParamId id) const;
    bool HasParam(std::string_view name) const;

    // Jumps straight to a state of a layer, `normalizedTime` passes into it (events before that
    // moment do not fire).
    void PlayState(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Cross-fades the layer from its current state to `state` over `seconds`.
    void BlendTo(std::string_view state, float seconds, int layer = 0);

    int LayerCount() const;
    int LayerIndex(std::string_view name) const;  // -1 when there is none
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The current state's name ("" without one), and how many passes of it have run (not wrapped:
    // 1.5 is halfway through the second pass of a looping state).
    const std::string& CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    float StateTime(int layer = 0) const;  // seconds in the current state
    // During a cross-fade: the state faded out ("" otherwise) and the weight of the current
    // state (1 when no fade runs).
    bool IsBlending(int layer = 0) const;
    const std::string& BlendingFrom(int layer = 0) const;
    float BlendWeight(int layer = 0) const;

    // One step of `seconds` (already scaled); the engine calls it every frame.
    void Advance(float seconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    using Graph = AnimationControllerAsset::Graph;
    struct LayerState {
        int state = -1;
        double time = 0;
        double eventCursor = -1;  // events in (eventCursor, time] are still to fire
        int fromState = -1;
        double fromTime = 0;
        float blendDuration = 0;
        float blendElapsed = 0;
        float weight = 1;
        uint32_t serial = 0;  // bumps on every change of state
    };

    bool Bind() const;  // (re)binds to the asset's current graph; false without one
    void Reset() const;
    // The index of a parameter of that kind, or -1 after a warning. `name` may be empty for ids.
    int ParamIndex(uint32_t hash, std::string_view name, AnimationParamKind kind, const char* what) const;
    int StateIndex(std::string_view state, int layer, const char* what) const;
    bool CheckLayer(int layer, const char* what) const;
    void Enter(LayerState& L, int state, float blend, double startTime) const;
    bool Holds(const AnimationControllerAsset::Transition& t, const LayerState& L, const Graph& g, size_t layer) const;
    void Consume(const AnimationControllerAsset::Transition& t);
    void StepLayer(const std::shared_ptr<const Graph>& graph, size_t index, double dt);
    void WarnOnce(uint32_t key, const std::string& message) const;

    mutable std::shared_ptr<const Graph> _graph;
    mutable const AnimationControllerAsset* _boundAsset = nullptr;
    mutable std::vector<float> _values;
    mutable std::vector<LayerState> _layers;
    mutable std::vector<uint32_t> _warned;
    mutable uint32_t _changes = 0;
    int _slot = -1;
    friend class AnimationSystem;
    template <class>
    friend struct SlotMember;  // the system's list reads _slot
};

}  // namespace Engine
