/*
 * Runs a graph of states on several layers, driven by named parameters. Public calls first go
 * through Bind, which matches the runtime values and layer states to the asset's current graph,
 * then turn names or ids into indices by hash. Advance steps the layers in order: each moves its
 * time, fires the events crossed, moves a running blend and takes at most one transition.
 * Parameter values are shared by the layers, while time, blend and weight belong to each layer.
 * Event methods may call back into the controller, so a serial per layer and a held graph pointer
 * tell a step when to stop.
 */
#include "Engine/Animation/AnimationController.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
using Kind = AnimationParamKind;
// CurrentState and BlendingFrom return references, so their empty answer has to be an object that
// outlives the call.
const std::string kNoName;

// Names behind the ids handed out, so that a warning about an id can name its parameter.
std::unordered_map<uint32_t, std::string>& IdNames() {
    // Built on first use, so ids may be made while other static objects are still being
    // initialised.
    static std::unordered_map<uint32_t, std::string> names;
    return names;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Float: return "float";
        case Kind::Bool: return "bool";
        case Kind::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// Trigger and ClearTrigger each have a name and an id overload; the casts pick the name form for
// reflection.
void AnimationController::Reflect(TypeBuilder<AnimationController>& b) {
    b.Field("controller", &AnimationController::controller, "the states, parameters and transitions run (empty: nothing runs)")
        .Field("speed", &AnimationController::speed, "time factor of every layer (1: as authored, 0: frozen; below 0 counts as 0)")
        .Field("unscaledTime", &AnimationController::unscaledTime, "step in real time, ignoring the time scale")
        .Method("Trigger", static_cast<void (AnimationController::*)(std::string_view)>(&AnimationController::Trigger))
        .Method("ClearTrigger", static_cast<void (AnimationController::*)(std::string_view)>(&AnimationController::ClearTrigger));
}

// The id is just the hash of the name, so it is not tied to one controller and is handed out even
// for a name no graph has; the mismatch is reported when the id is used.
AnimationParamId AnimationController::ParamId(std::string_view name) {
    uint32_t h = AnimationNameHash(name);
    IdNames().try_emplace(h, std::string(name));
    return {h};
}

// Bind resets only when the asset or its graph differs. The extra Reset makes setting the same
// asset again restart it too.
void AnimationController::SetController(AnimationControllerAsset* asset) {
    controller = asset;
    Bind();
    Reset();
}

// Brings the runtime state in line with the asset and returns false when there is none, dropping
// the old graph, layers and values. Indices into _values and _layers are valid only after this
// returned true.
bool AnimationController::Bind() const {
    const AnimationControllerAsset* a = controller.Get();
    if (!a) {
        if (_graph) {
            _graph.reset();
            _boundAsset = nullptr;
            _layers.clear();
            _values.clear();
        }
        return false;
    }
    const auto& g = a->graph();
    // The graph pointer is compared as well as the asset: the same asset may hand out another
    // graph, and indices kept from the old one would no longer fit.
    if (a != _boundAsset || g != _graph) {
        _boundAsset = a;
        _graph = g;
        Reset();
    }
    return true;
}

// Puts parameters, layer states and weights back to the graph's defaults. Bools and triggers are
// stored as exactly 0 or 1, so a default of 0.5 becomes 1.
void AnimationController::Reset() const {
    if (!_graph) return;
    _values.clear();
    for (auto& p : _graph->params) _values.push_back(p.kind == Kind::Float ? p.defaultValue : (p.defaultValue != 0 ? 1.0f : 0.0f));
    _layers.assign(_graph->layers.size(), LayerState{});
    for (size_t i = 0; i < _layers.size(); ++i) {
        _layers[i].state = _graph->layers[i].defaultState;
        _layers[i].weight = _graph->layers[i].weight;
        // A fresh serial lets a StepLayer that is in the middle of firing events notice the reset.
        _layers[i].serial = ++_changes;
    }
}

// Calls such as SetParam may come every frame, so a message is logged only the first time its key
// is seen on this component.
void AnimationController::WarnOnce(uint32_t key, const std::string& message) const {
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
    _warned.push_back(key);
    Log::Warning(message);
}

// Finds the parameter and checks its kind; -1 means missing, wrong kind or no asset, and callers
// then leave the values alone. Overloads taking an id pass an empty name.
int AnimationController::ParamIndex(uint32_t hash, std::string_view name, Kind kind, const char* what) const {
    if (!Bind()) {
        WarnOnce(0, Text::Format("{0} has no controller asset; {1} did nothing.", ToString(), what));
        return -1;
    }
    int i = _graph->FindParam(hash);
    Kind actual = i >= 0 ? _graph->params[size_t(i)].kind : kind;
    if (i >= 0 && actual == kind) return i;
    // Only the failures need the name; ids find it among the names handed out.
    std::string shown(name);
    if (shown.empty()) {
        auto it = IdNames().find(hash);
        shown = it != IdNames().end() ? it->second : Text::Format("#{0}", hash);
    }
    if (i < 0)
        WarnOnce(hash, Text::Format("{0}: parameter \"{1}\" does not exist; {2} did nothing.", ToString(), shown, what));
    else
        WarnOnce(hash ^ 0x9e3779b9u, Text::Format("{0}: parameter \"{1}\" is a {2}, not a {3}; {4} did nothing.", ToString(),
                                                  shown, KindName(actual), KindName(kind), what));
    return -1;
}

// Guards access by layer number. Key 0 is the same as in ParamIndex, so a missing asset is
// reported once whichever call meets it first.
bool AnimationController::CheckLayer(int layer, const char* what) const {
    if (!Bind()) {
        WarnOnce(0, Text::Format("{0} has no controller asset; {1} did nothing.", ToString(), what));
        return false;
    }
    if (layer < 0 || size_t(layer) >= _layers.size()) {
        WarnOnce(0x1a7e0000u + uint32_t(layer), Text::Format("{0}: layer {1} does not exist; {2} did nothing.", ToString(), layer, what));
        return false;
    }
    return true;
}

// On success Bind has run and the layer is in range, so callers may index _layers and the graph
// straight away.
int AnimationController::StateIndex(std::string_view state, int layer, const char* what) const {
    if (!CheckLayer(layer, what)) return -1;
    uint32_t h = AnimationNameHash(state);
    int s = _graph->layers[size_t(layer)].FindState(h);
    if (s < 0)
        WarnOnce(h + uint32_t(layer), Text::Format("{0}: state \"{1}\" does not exist on layer {2}; {3} did nothing.", ToString(),
                                                   std::string(state), layer, what));
    return s;
}

// ---- parameters ------------------------------------------------------------------------------

void AnimationController::SetParam(std::string_view name, float value) {
    // The argument's type selects the overload and thereby the kind expected: a float given to a
    // bool parameter is refused with a warning, not converted.
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Float, "SetParam");
    if (i >= 0) _values[size_t(i)] = value;
}
void AnimationController::SetParam(std::string_view name, bool value) {
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Bool, "SetParam");
    if (i >= 0) _values[size_t(i)] = value ? 1.0f : 0.0f;
}
void AnimationController::SetParam(AnimationParamId id, float value) {
    int i = ParamIndex(id.hash, {}, Kind::Float, "SetParam");
    if (i >= 0) _values[size_t(i)] = value;
}
void AnimationController::SetParam(AnimationParamId id, bool value) {
    int i = ParamIndex(id.hash, {}, Kind::Bool, "SetParam");
    if (i >= 0) _values[size_t(i)] = value ? 1.0f : 0.0f;
}
void AnimationController::Trigger(std::string_view name) {
    // The trigger stays at 1 until a transition consumes it, ClearTrigger is called or the
    // controller resets. Triggering twice before that counts once.
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Trigger, "Trigger");
    if (i >= 0) _values[size_t(i)] = 1;
}
void AnimationController::Trigger(AnimationParamId id) {
    int i = ParamIndex(id.hash, {}, Kind::Trigger, "Trigger");
    if (i >= 0) _values[size_t(i)] = 1;
}
void AnimationController::ClearTrigger(std::string_view name) {
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Trigger, "ClearTrigger");
    if (i >= 0) _values[size_t(i)] = 0;
}
void AnimationController::ClearTrigger(AnimationParamId id) {
    int i = ParamIndex(id.hash, {}, Kind::Trigger, "ClearTrigger");
    if (i >= 0) _values[size_t(i)] = 0;
}
float AnimationController::GetFloat(std::string_view name) const {
    // A failed lookup returns 0, the same as a parameter that really holds 0; HasParam tells the
    // two apart.
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Float, "GetFloat");
    return i >= 0 ? _values[size_t(i)] : 0.0f;
}
float AnimationController::GetFloat(AnimationParamId id) const {
    int i = ParamIndex(id.hash, {}, Kind::Float, "GetFloat");
    return i >= 0 ? _values[size_t(i)] : 0.0f;
}
bool AnimationController::GetBool(std::string_view name) const {
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Bool, "GetBool");
    return i >= 0 && _values[size_t(i)] != 0;
}
bool AnimationController::GetBool(AnimationParamId id) const {
    int i = ParamIndex(id.hash, {}, Kind::Bool, "GetBool");
    return i >= 0 && _values[size_t(i)] != 0;
}
bool AnimationController::IsTriggerSet(std::string_view name) const {
    // Reading does not consume the trigger.
    int i = ParamIndex(AnimationNameHash(name), name, Kind::Trigger, "IsTriggerSet");
    return i >= 0 && _values[size_t(i)] != 0;
}
bool AnimationController::IsTriggerSet(AnimationParamId id) const {
    int i = ParamIndex(id.hash, {}, Kind::Trigger, "IsTriggerSet");
    return i >= 0 && _values[size_t(i)] != 0;
}
// Asks the graph directly, so a missing name gives no warning and the kind is not considered.
bool AnimationController::HasParam(std::string_view name) const {
    return Bind() && _graph->FindParam(AnimationNameHash(name)) >= 0;
}

// ---- states ----------------------------------------------------------------------------------

void AnimationController::Enter(LayerState& L, int state, float blend, double startTime) const {
    // With a positive blend the old state is kept as the source and goes on from its present time.
    // A blend already running is replaced: going A to B and then to C blends from B, and A is
    // dropped.
    if (blend > 0 && L.state >= 0) {
        L.fromState = L.state;
        L.fromTime = L.time;
        L.blendDuration = blend;
        L.blendElapsed = 0;
    } else {
        L.fromState = -1;
        L.blendDuration = 0;
        L.blendElapsed = 0;
    }
    L.state = state;
    L.time = startTime;
    // At time 0 the cursor starts at -1, so the first step's range takes in an event at 0. A later
    // start puts the cursor there, which leaves earlier events unfired.
    L.eventCursor = startTime > 0 ? startTime : -1;
    L.serial = ++_changes;
}

// Cuts to the state without a blend. The start is a share of its duration: 0.5 in a 2 second state
// begins at 1 second, and negative values begin at 0.
void AnimationController::PlayState(std::string_view state, int layer, float normalizedTime) {
    int s = StateIndex(state, layer, "PlayState");
    if (s < 0) return;
    float d = _graph->layers[size_t(layer)].states[size_t(s)].duration;
    Enter(_layers[size_t(layer)], s, 0, double(d) * std::max(normalizedTime, 0.0f));
}

void AnimationController::BlendTo(std::string_view state, float seconds, int layer) {
    int s = StateIndex(state, layer, "BlendTo");
    if (s < 0) return;
    Enter(_layers[size_t(layer)], s, seconds, 0);
}

int AnimationController::LayerCount() const { return Bind() ? int(_layers.size()) : 0; }

// Returns the first layer with that name, or -1 without a warning.
int AnimationController::LayerIndex(std::string_view name) const {
    if (!Bind()) return -1;
    for (size_t i = 0; i < _graph->layers.size(); ++i)
        if (_graph->layers[i].name == name) return int(i);
    return -1;
}

float AnimationController::LayerWeight(int layer) const {
    return CheckLayer(layer, "LayerWeight") ? _layers[size_t(layer)].weight : 0.0f;
}

// Weights are held to 0 to 1, so 1.5 becomes 1. Reset brings back the graph's weight.
void AnimationController::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer, "SetLayerWeight")) _layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// During a blend this is the state being entered; BlendingFrom gives the one being left.
const std::string& AnimationController::CurrentState(int layer) const {
    if (!CheckLayer(layer, "CurrentState")) return kNoName;
    const LayerState& L = _layers[size_t(layer)];
    return L.state >= 0 ? _graph->layers[size_t(layer)].states[size_t(L.state)].name : kNoName;
}

// Compares hashes and stays silent about an absent layer or state, unlike CurrentState.
bool AnimationController::IsInState(std::string_view state, int layer) const {
    if (!Bind() || layer < 0 || size_t(layer) >= _layers.size()) return false;
    const LayerState& L = _layers[size_t(layer)];
    return L.state >= 0 && _graph->layers[size_t(layer)].states[size_t(L.state)].hash == AnimationNameHash(state);
}

float AnimationController::StateTime(int layer) const {
    return CheckLayer(layer, "StateTime") ? float(_layers[size_t(layer)].time) : 0.0f;
}

// Counts passes and does not wrap: 5 seconds into a 2 second state gives 2.5. A state without
// duration counts as one finished pass.
float AnimationController::NormalizedTime(int layer) const {
    if (!CheckLayer(layer, "NormalizedTime")) return 0;
    const LayerState& L = _layers[size_t(layer)];
    if (L.state < 0) return 0;
    float d = _graph->layers[size_t(layer)].states[size_t(L.state)].duration;
    return d > 0 ? float(L.time / d) : 1.0f;
}

bool AnimationController::IsBlending(int layer) const {
    return Bind() && layer >= 0 && size_t(layer) < _layers.size() && _layers[size_t(layer)].fromState >= 0;
}

const std::string& AnimationController::BlendingFrom(int layer) const {
    if (!IsBlending(layer)) return kNoName;
    return _graph->layers[size_t(layer)].states[size_t(_layers[size_t(layer)].fromState)].name;
}

// Share of the current state in the mix: 0.1 seconds into a 0.4 second blend gives 0.25, and 1
// means no blend. The division never meets 0, since Enter sets fromState only for a positive
// blend.
float AnimationController::BlendWeight(int layer) const {
    if (!IsBlending(layer)) return 1;
    const LayerState& L = _layers[size_t(layer)];
    return std::clamp(L.blendElapsed / L.blendDuration, 0.0f, 1.0f);
}

// ---- stepping --------------------------------------------------------------------------------

bool AnimationController::Holds(const AnimationControllerAsset::Transition& t, const LayerState& L, const Graph& g,
                                size_t layer) const {
    // The exit time is measured in passes since the state was entered: with a duration of 2 and an
    // exit time of 1.5 it is met from 3 seconds on and stays met. The small tolerance absorbs
    // rounding.
    if (t.hasExitTime) {
        float d = g.layers[layer].states[size_t(L.state)].duration;
        double passes = d > 0 ? L.time / d : 1.0;
        if (passes + 1e-6 < t.exitTime) return false;
    }
    // Every condition must hold. With an empty list the exit time alone decides, and without one
    // the transition holds at once.
    for (const auto& c : t.conditions) {
        float v = _values[size_t(c.param)];
        bool ok = false;
        switch (c.mode) {
            case AnimationConditionMode::If: ok = v != 0; break;
            case AnimationConditionMode::IfNot: ok = v == 0; break;
            case AnimationConditionMode::Greater: ok = v > c.threshold; break;
            case AnimationConditionMode::Less: ok = v < c.threshold; break;
            case AnimationConditionMode::Equals: ok = v == c.threshold; break;
            case AnimationConditionMode::NotEquals: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers named by the transition taken. Layers share the values, so a trigger
// used by layer 0 is already 0 when layer 1 is stepped.
void AnimationController::Consume(const AnimationControllerAsset::Transition& t) {
    for (const auto& c : t.conditions)
        if (c.kind == Kind::Trigger) _values[size_t(c.param)] = 0;
}

// Needs a bound graph that the caller keeps alive. Until the events are done, the layer is reached
// by index rather than by a kept reference, because a handler may reset or clear _layers.
void AnimationController::StepLayer(const std::shared_ptr<const Graph>& graph, size_t index, double dt) {
    const Graph& g = *graph;
    const AnimationControllerAsset::Layer& G = g.layers[index];
    if (_layers[index].state < 0) return;
    const uint32_t serial = _layers[index].serial;
    const AnimationControllerAsset::State& st = G.states[size_t(_layers[index].state)];
    const double from = _layers[index].eventCursor;
    const double to = _layers[index].time + dt;
    // Time and cursor are stored before any event fires. Handlers thus read the new time, and a
    // state started by a handler is not overwritten afterwards.
    _layers[index].time = to;
    _layers[index].eventCursor = to;
    // An event may change the state, the asset or the object itself; any of those ends the step.
    auto unchanged = [&] {
        // The graph test comes before the index, since _layers may have been cleared or resized
        // for another graph. The serial also catches a handler that enters the same state again.
        return IsAlive() && IsActiveAndEnabled() && _graph == graph && _layers[index].serial == serial;
    };
    AnimationEvents::FireCrossed(st.events, st.duration, st.loop, from, to, [&](const AnimationEvent& e) {
        sceneObject().Call(e.method);
        return unchanged();
    });
    if (!unchanged()) return;

    LayerState& L = _layers[index];
    if (L.fromState >= 0) {
        // The state being left keeps moving so the mix stays in motion, but only the current
        // state's events are fired.
        L.fromTime += dt;
        L.blendElapsed += float(dt);
        if (L.blendElapsed >= L.blendDuration) {
            L.fromState = -1;
            L.blendDuration = 0;
        }
    }
    // At most one transition per layer and step, so states without duration cannot spin.
    for (const auto& t : G.anyStateTransitions) {
        // Without toSelf, a condition that stays true would restart its own target on each step.
        if (t.to == L.state && !t.toSelf) continue;
        if (Holds(t, L, g, index)) {
            Consume(t);
            // The new state starts at 0; time run past the exit point is not carried over.
            Enter(L, t.to, t.blend, 0);
            return;
        }
    }
    for (const auto& t : G.states[size_t(L.state)].transitions) {
        if (Holds(t, L, g, index)) {
            Consume(t);
            Enter(L, t.to, t.blend, 0);
            return;
        }
    }
}

void AnimationController::Advance(float seconds) {
    if (!Bind()) return;
    std::shared_ptr<const Graph> graph = _graph;  // kept alive should an event swap the asset
    // A negative product counts as 0. A step of 0 still runs, so a frozen controller can take
    // transitions whose conditions hold.
    double dt = std::max(0.0, double(seconds) * double(speed));
    for (size_t i = 0; i < graph->layers.size(); ++i) {
        // Tested before each layer because an event of the previous one may have disabled the
        // object or changed the graph.
        if (!IsAlive() || !IsActiveAndEnabled() || _graph != graph) return;
        StepLayer(graph, i, dt);
    }
}

// Enabling starts over: parameters set earlier return to their defaults, even when Bind finds
// nothing changed.
void AnimationController::OnEnabled() {
    AnimationSystem::Get().Add(*this);
    Bind();
    Reset();
}

void AnimationController::OnDisabled() {
    // Does nothing when the application has no AnimationSystem module.
    if (auto* s = Application::Current().FindModule<AnimationSystem>()) s->Remove(*this);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::AnimationController, Engine::Component)
