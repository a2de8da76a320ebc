/*
 * Runs a level's states: a push is checked against the last state, recorded, given its Action and
 * then announced to the subscribers of its exact type. Callbacks may push, subscribe or remove
 * subscribers in the middle of a notification, so every running notification keeps its position in
 * _walks, and removed entries wait in _dropped until the outermost one ends.
 */
#include "Tarn/Core/GameStateMachine.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Text.h"
#include "Engine/Log/Log.h"
#include "Tarn/Core/CoreSettings.h"

namespace Tarn::Core {

void GameStateMachine::Reflect(Engine::TypeBuilder<GameStateMachine>& t) {
    t.Field("_startState", &GameStateMachine::_startState, "state pushed on the first frame (None: wait for another component)");
}

// Read afresh on each call; without a settings asset the default, guarded mode applies.
bool GameStateMachine::OptimizedMode() {
    const auto* core = Tarn::Utils::CoreSettings::Instance();
    return core && core->stateMachineOptimizedMode;
}

// Only the last state counts. After a WinState, another WinState or a LoseState is refused and a
// PauseState admitted; CustomStateC may follow itself; the first push into an empty history always
// passes.
bool GameStateMachine::IsStatePossible(const GameState& newState) const {
    if (!_last) return true;
    if (!newState.CanRepeat() && typeid(*_last) == typeid(newState)) return false;
    if (_last->Is<SceneLoading>()) return false;
    if (_last->Is<LoseState>() && newState.Is<WinState>()) return false;
    if (_last->Is<WinState>() && newState.Is<LoseState>()) return false;
    return true;
}

void GameStateMachine::Push(StatePtr newState, bool safely) {
    if (!newState) throw Engine::NullArgumentError("A state machine can't push a null state.");
    if (!IsStatePossible(*newState)) {
        // _last can't be null here, because an empty history refuses nothing.
        if (!safely) Engine::Log::Error(Engine::Text::Format("{0} can't go after {1}", newState->ToString(), _last->ToString()));
        return;
    }
    const std::type_index type = typeid(*newState);
    // Recording comes before Action and Notify, so callbacks already see this state through Last
    // and Was, and a push made from inside them is checked against it.
    _happenedStates[type] = newState;
    _states.push_back(newState);
    _last = newState;
    newState->Action();
    Notify(type);
}

void GameStateMachine::Subscribe(std::type_index type, std::function<void()> action, Engine::SceneObject* owner,
                                 const Engine::Object* guard) {
    _subscribersMap[type].push_back(std::make_unique<Subscriber>(owner, std::move(action), guard));
}

void GameStateMachine::Drop(SubscriberList& list, size_t index) {
    // Moving the pointer out first keeps the callback alive if it is the one being executed; erase
    // then removes an empty slot.
    if (!_walks.empty()) _dropped.push_back(std::move(list[index]));
    list.erase(list.begin() + std::ptrdiff_t(index));
    // A walk whose next is 3 steps back to 2 when entry 1 goes, as the entry it was about to visit
    // has moved down by one.
    for (Walk* w : _walks)
        if (w->list == &list && index < w->next) --w->next;
}

void GameStateMachine::Notify(std::type_index type) {
    auto found = _subscribersMap.find(type);
    if (found == _subscribersMap.end() || found->second.empty()) return;
    // Read once, so the whole walk handles its entries in one mode.
    const bool optimized = OptimizedMode();

    Walk walk{&found->second, 0};
    struct Registration {
        GameStateMachine& m;
        Registration(GameStateMachine& m, Walk& w) : m(m) { m._walks.push_back(&w); }
        // Runs even when a bare callback throws, so no pointer to a dead Walk stays behind. Nested
        // notifications end in reverse order, which makes the last element this one's own.
        ~Registration() {
            m._walks.pop_back();
            if (m._walks.empty()) m._dropped.clear();
        }
    } registration(*this, walk);

    // By position, re-reading the length each step: subscribers added by a callback run too.
    SubscriberList& list = *walk.list;
    while (walk.next < list.size()) {
        // The Subscriber lives on the heap, so this pointer stays valid when a callback's new
        // subscription reallocates the list.
        Subscriber* s = list[walk.next].get();
        // Advanced before the callback runs, so that removals made inside it correct the position
        // of the entry still to come.
        ++walk.next;
        if (!s->CanRun()) {
            if (optimized) Drop(list, walk.next - 1);
            continue;
        }
        if (optimized) {
            // An exception here leaves Notify and Push, skipping the remaining subscribers; the
            // state stays in the history.
            s->action();
        } else {
            try {
                s->action();
            } catch (...) {
                // The default mode keeps a failing subscriber from silencing the rest.
            }
        }
    }
}

// Compacts each list in place, keeping the order. Matching is by scene object, so the
// subscriptions of all components on that object go together.
void GameStateMachine::RemoveSubscriber(Engine::SceneObject* removingOwner) {
    if (!OptimizedMode()) return;
    Engine::Log::Info(Engine::Text::Format("Remove: {0}", removingOwner));
    if (!Engine::IsAlive(removingOwner)) return;
    const Engine::ObjectId owner = removingOwner->id();
    for (auto& [type, list] : _subscribersMap) {
        size_t kept = 0;
        // Removing A from [A, B, A, C] while a walk's next is 3 counts one kept entry before it,
        // B; the list becomes [B, C] and next becomes 1, still pointing at C.
        std::vector<size_t> keptBefore;  // per walk over this list: kept entries before its next
        std::vector<Walk*> walks;
        for (Walk* w : _walks)
            if (w->list == &list) walks.push_back(w);
        keptBefore.assign(walks.size(), 0);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->owner.id() == owner) {
                if (!_walks.empty()) _dropped.push_back(std::move(list[i]));
                continue;
            }
            for (size_t k = 0; k < walks.size(); ++k)
                if (i < walks[k]->next) ++keptBefore[k];
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
        // With no notification running, removed entries are destroyed by being overwritten or by
        // this resize.
        list.resize(kept);
        for (size_t k = 0; k < walks.size(); ++k) walks[k]->next = keptBefore[k];
    }
}

void GameStateMachine::OnFirstFrame() {
    // Pushed without `safely`: if another component has already pushed RunningState and it is
    // still the last state, this one is refused with a logged error.
    if (_startState == CommonGameState::Running) Push(std::make_shared<RunningState>(), false);
}

namespace {
const bool commonGameStateNames = [] {
    Engine::RegisterEnum<CommonGameState>({{"None", 0}, {"Running", 1}});
    return true;
}();
}  // namespace

}  // namespace Tarn::Core

ENGINE_REGISTER(Tarn::Core::GameStateMachine, Engine::Component)
