/*
 * Compiles the authored, name-based fields of an animation controller into a Graph in which
 * transitions and conditions refer to states and parameters by index. Compile does the work in a
 * fixed order: parameters, then for each layer its states, then the transitions between them,
 * because each step looks names up in what the earlier ones produced. graph() caches the result
 * until Rebuild() drops it, and logs the problems found on the way. Problems() runs the same
 * compile only for its messages, so validation and run time judge an asset by the same rules.
 */
#include "Engine/Animation/AnimationControllerAsset.h"

#include <algorithm>

#include "Engine/Core/Register.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {
// The constant exists so that its initialiser runs the registrations during static initialisation.
// The numbers repeat the declaration order of the enumerators in the header, so inserting or
// reordering one there means changing this table too.
const bool enumsRegistered = [] {
    RegisterEnum<AnimationParamKind>({{"Float", 0}, {"Bool", 1}, {"Trigger", 2}});
    RegisterEnum<AnimationConditionMode>(
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEquals", 5}});
    return true;
}();
}  // namespace

void AnimationParameter::Reflect(RecordBuilder<AnimationParameter>& b) {
    b.Field("name", &AnimationParameter::name, "name conditions and code use for the parameter")
        .Field("kind", &AnimationParameter::kind, "Float, Bool or Trigger (a bool that clears itself when a transition uses it)")
        .Field("defaultValue", &AnimationParameter::defaultValue, "start value; a bool or trigger starts set when not 0");
}

void AnimationCondition::Reflect(RecordBuilder<AnimationCondition>& b) {
    b.Field("parameter", &AnimationCondition::parameter, "name of the parameter tested")
        .Field("mode", &AnimationCondition::mode, "If / IfNot test a bool or trigger; Greater, Less, Equals, NotEquals compare a float with threshold")
        .Field("threshold", &AnimationCondition::threshold, "value a float parameter is compared with");
}

void AnimationTransition::Reflect(RecordBuilder<AnimationTransition>& b) {
    b.Field("to", &AnimationTransition::to, "name of the state moved to")
        .Field("conditions", &AnimationTransition::conditions, "all must hold for the move")
        .Field("hasExitTime", &AnimationTransition::hasExitTime, "also wait until the current state has run exitTime passes")
        .Field("exitTime", &AnimationTransition::exitTime, "passes of the current state (normalised time, 1 = one pass) before the move may happen")
        .Field("blend", &AnimationTransition::blend, "seconds of the cross-fade into the new state (0: at once)")
        .Field("toSelf", &AnimationTransition::toSelf, "any-state transitions only: may fire while already in the target state, restarting it");
}

void AnimationStateInfo::Reflect(RecordBuilder<AnimationStateInfo>& b) {
    b.Field("name", &AnimationStateInfo::name, "name transitions and code use for the state")
        .Field("duration", &AnimationStateInfo::duration, "seconds of one pass")
        .Field("loop", &AnimationStateInfo::loop, "repeat the pass; off: the state holds at its end")
        .Field("events", &AnimationStateInfo::events, "methods called at moments of each pass")
        .Field("transitions", &AnimationStateInfo::transitions, "moves to other states, tried in order");
}

void AnimationLayerInfo::Reflect(RecordBuilder<AnimationLayerInfo>& b) {
    b.Field("name", &AnimationLayerInfo::name, "name of the layer")
        .Field("weight", &AnimationLayerInfo::weight, "start weight of the layer, 0..1 (reported by LayerWeight; stepping does not use it)")
        .Field("defaultState", &AnimationLayerInfo::defaultState, "state the layer starts in (empty: the first)")
        .Field("states", &AnimationLayerInfo::states, "the layer's states")
        .Field("anyStateTransitions", &AnimationLayerInfo::anyStateTransitions, "moves tried from whatever state, before the current state's own");
}

void AnimationControllerAsset::Reflect(TypeBuilder<AnimationControllerAsset>& b) {
    b.Field("parameters", &AnimationControllerAsset::parameters, "values that conditions test and code sets")
        .Field("layers", &AnimationControllerAsset::layers, "layers of states, each stepped on its own")
        .Validate([](const AnimationControllerAsset& a, std::vector<std::string>& problems) {
            for (auto& p : a.Problems()) problems.push_back(p);
        });
}

// XORs each byte in before multiplying, which is the FNV-1a order; swapping the two steps would
// give different ids. The product wraps modulo 2^32 by unsigned arithmetic. For example, "a"
// hashes to 0xE40C292C.
uint32_t AnimationNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading as unsigned char keeps bytes above 127, such as those of UTF-8 names, from being
    // sign-extended into the upper bits of the hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Linear scan by hash alone, giving -1 when nothing matches. Compile also calls it on a
// half-filled layer, where a hit means the state name is already taken.
int AnimationControllerAsset::Layer::FindState(uint32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return int(i);
    return -1;
}

int AnimationControllerAsset::Graph::FindParam(uint32_t hash) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].hash == hash) return int(i);
    return -1;
}

namespace {
using Graph = AnimationControllerAsset::Graph;

bool IsFloatMode(AnimationConditionMode m) {
    return m != AnimationConditionMode::If && m != AnimationConditionMode::IfNot;
}

// Resolves names; every problem goes to `problems` and the offending piece is left out.
Graph Compile(const AnimationControllerAsset& a, std::vector<std::string>& problems) {
    Graph g;
    for (const AnimationParameter& p : a.parameters) {
        uint32_t h = AnimationNameHash(p.name);
        if (p.name.empty()) {
            problems.push_back("a parameter has no name");
            continue;
        }
        // The search covers only the parameters kept so far, so the first declaration wins and a
        // later one cannot change its kind or default.
        if (g.FindParam(h) >= 0) {
            problems.push_back("parameter \"" + p.name + "\" is declared twice");
            continue;
        }
        g.params.push_back({p.name, h, p.kind, p.defaultValue});
    }
    for (size_t li = 0; li < a.layers.size(); ++li) {
        const AnimationLayerInfo& L = a.layers[li];
        std::string where = "layer " + std::to_string(li) + (L.name.empty() ? "" : " \"" + L.name + "\"");
        AnimationControllerAsset::Layer layer;
        layer.name = L.name;
        layer.weight = L.weight;
        for (const AnimationStateInfo& s : L.states) {
            uint32_t h = AnimationNameHash(s.name);
            if (layer.FindState(h) >= 0) {
                problems.push_back(where + ": state \"" + s.name + "\" is declared twice");
                continue;
            }
            AnimationControllerAsset::State st;
            st.name = s.name;
            st.hash = h;
            // A duration that is not above zero becomes 0 and the state stays in the graph, so a
            // negative one is reported but transitions to the state still resolve.
            st.duration = s.duration > 0 ? s.duration : 0;
            if (s.duration < 0) problems.push_back(where + ": state \"" + s.name + "\" has a negative duration");
            // A state of zero length never loops, so code that steps it has no endless run of
            // empty passes to deal with.
            st.loop = s.loop && st.duration > 0;
            st.events = s.events;
            // The stable sort keeps events with equal times in their authored order: times 0.5,
            // 0.2, 0.5 become 0.2, then the first 0.5, then the second.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
            layer.states.push_back(std::move(st));
        }
        // Resolves one authored transition and appends it to `out`. It must run after all states
        // of the layer are in place, so that a transition can lead to a state declared later, and
        // so that `out`, which may lie inside layer.states, is not moved by a growing vector.
        auto transition = [&](const AnimationTransition& t, const std::string& from,
                              std::vector<AnimationControllerAsset::Transition>& out) {
            std::string what = where + ": transition " + from + " -> \"" + t.to + "\"";
            int to = layer.FindState(AnimationNameHash(t.to));
            if (to < 0) {
                problems.push_back(what + " leads to an unknown state");
                return;
            }
            AnimationControllerAsset::Transition r{to, {}, t.hasExitTime, t.exitTime, t.blend > 0 ? t.blend : 0, t.toSelf};
            for (const AnimationCondition& c : t.conditions) {
                int p = g.FindParam(AnimationNameHash(c.parameter));
                if (p < 0) {
                    problems.push_back(what + " tests the unknown parameter \"" + c.parameter + "\"");
                    // One bad condition drops the whole transition. Leaving out just the condition
                    // would let the move happen with fewer tests than its author asked for.
                    return;
                }
                AnimationParamKind kind = g.params[size_t(p)].kind;
                // Both sides must agree: Greater on a Bool gives true != false and is rejected, as
                // is If on a Float (false != true), while Greater on a Float passes.
                if (IsFloatMode(c.mode) != (kind == AnimationParamKind::Float)) {
                    problems.push_back(what + " tests parameter \"" + c.parameter + "\" with a mode that does not fit its kind");
                    return;
                }
                r.conditions.push_back({p, kind, c.mode, c.threshold});
            }
            // With nothing to wait for, such a transition would be free to fire at every step.
            if (r.conditions.empty() && !r.hasExitTime) {
                problems.push_back(what + " has neither conditions nor an exit time");
                return;
            }
            out.push_back(std::move(r));
        };
        // `si` walks the authored states and `k` the compiled ones. With authored A, A, B the
        // compiled list is A, B: the second A is compared with B and skipped, then B matches at k
        // = 1. The transitions of a skipped duplicate are dropped with it.
        for (size_t si = 0, k = 0; si < L.states.size(); ++si) {
            const AnimationStateInfo& s = L.states[si];
            // Duplicates were left out above; keep the compiled index in step.
            if (k >= layer.states.size() || layer.states[k].hash != AnimationNameHash(s.name)) continue;
            for (const AnimationTransition& t : s.transitions)
                transition(t, "from \"" + s.name + "\"", layer.states[k].transitions);
            ++k;
        }
        for (const AnimationTransition& t : L.anyStateTransitions) transition(t, "from any state", layer.anyStateTransitions);
        // -1 marks a layer without states. Otherwise the first state is the start, and it remains
        // so when the named default is unknown.
        layer.defaultState = layer.states.empty() ? -1 : 0;
        if (!L.defaultState.empty()) {
            int d = layer.FindState(AnimationNameHash(L.defaultState));
            if (d < 0) problems.push_back(where + ": the default state \"" + L.defaultState + "\" is unknown");
            else layer.defaultState = d;
        }
        // Layers are added even when empty, so a layer has the same index in the graph as in the
        // asset.
        g.layers.push_back(std::move(layer));
    }
    return g;
}
}  // namespace

// Never returns null, since a graph is built even when there are problems. The reference is to the
// cached member, which Rebuild() clears, so a caller that keeps the graph needs its own copy of
// the shared_ptr.
const std::shared_ptr<const AnimationControllerAsset::Graph>& AnimationControllerAsset::graph() const {
    if (!_graph) {
        std::vector<std::string> problems;
        auto g = std::make_shared<Graph>(Compile(*this, problems));
        for (auto& p : problems) Log::Warning("Animation controller \"" + name() + "\": " + p + ".");
        _graph = std::move(g);
    }
    return _graph;
}

// Releases only the asset's own hold; a graph someone still shares stays alive and unchanged. The
// next graph() call compiles again and repeats the warnings for problems that remain.
void AnimationControllerAsset::Rebuild() { _graph.reset(); }

// The compiled graph is thrown away, so the cache is left alone and nothing is logged.
std::vector<std::string> AnimationControllerAsset::Problems() const {
    std::vector<std::string> problems;
    Compile(*this, problems);
    return problems;
}

}  // namespace Engine

ENGINE_REGISTER(Engine::AnimationControllerAsset, Engine::Asset)
