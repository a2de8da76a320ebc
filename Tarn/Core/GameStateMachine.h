#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Tarn/Core/CommonGameState.h"
#include "Tarn/Core/GameState.h"
#include "Tarn/Core/GameStates.h"
#include "Tarn/Core/Subscriber.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Core {

// The course of one level: an append-only history of states with an admission rule for what
// may follow the last one, and subscriptions keyed by the exact state type. Subscribers of a
// type run in subscription order; callbacks may push states and subscribe while they run.
//
// Two notification modes, chosen by the core settings' stateMachineOptimizedMode: by default
// every callback runs inside a guard that swallows its exceptions and disabling a component
// removes nothing; in optimized mode callbacks run bare and RemoveSubscriber works.
class GameStateMachine : public Engine::Component {
public:
    using StatePtr = std::shared_ptr<GameState>;

    static void Reflect(Engine::TypeBuilder<GameStateMachine>& t);

    // Authored: what the machine pushes on its first frame.
    CommonGameState _startState = CommonGameState::None;

    GameState* Last() const { return _last.get(); }
    bool IsEmpty() const { return _states.empty(); }
    bool IsGameFinished() const { return WasAny<WinState, LoseState>(); }
    bool WasWin() const { return Was<WinState>(); }
    bool WasLose() const { return Was<LoseState>(); }
    // Every admitted push in order, for inspection tools.
    const std::vector<StatePtr>& StatesForEditor() const { return _states; }

    // Admits and announces the state, or (refused) logs "{0} can't go after {1}" unless safely.
    void Push(StatePtr newState, bool safely = false);
    // Pushes the instance kept for exactly T, or a new T the first time.
    template <class T>
    void Push(bool safely = false) {
        static_assert(std::is_base_of_v<GameState, T>);
        auto it = _happenedStates.find(typeid(T));
        Push(it != _happenedStates.end() ? it->second : std::make_shared<T>(), safely);
    }

    // Subscribes the action to each listed type in order (no duplicate check). `guard` is the
    // object the action calls into; once it is destroyed the action is skipped (and, in
    // optimized mode, dropped).
    template <class... Ts>
    void On(const std::function<void()>& action, Engine::SceneObject* owner, const Engine::Object* guard = nullptr) {
        static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 3);
        static_assert((std::is_base_of_v<GameState, Ts> && ...));
        (Subscribe(typeid(Ts), action, owner, guard), ...);
    }
    // Optimized mode only: drops every subscription whose owner is that object.
    void RemoveSubscriber(Engine::SceneObject* removingOwner);

    template <class T>
    bool Was() const {
        return _happenedStates.count(typeid(T)) > 0;
    }
    template <class T1, class T2>
    bool WasAny() const {
        return Was<T1>() || Was<T2>();
    }
    template <class T>
    int Count() const {
        int n = 0;
        for (const auto& s : _states)
            if (s->Is<T>()) ++n;
        return n;
    }
    template <class T>
    T* GetLastOfType() const {
        auto it = _happenedStates.find(typeid(T));
        return it == _happenedStates.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Subscriptions held for exactly T, for inspection tools.
    template <class T>
    size_t SubscriberCount() const {
        auto it = _subscribersMap.find(typeid(T));
        return it == _subscribersMap.end() ? 0 : it->second.size();
    }

    void OnFirstFrame() override;

private:
    using SubscriberList = std::vector<std::unique_ptr<Subscriber>>;

    bool IsStatePossible(const GameState& newState) const;
    void Subscribe(std::type_index type, std::function<void()> action, Engine::SceneObject* owner,
                   const Engine::Object* guard);
    void Notify(std::type_index type);
    // Takes an entry out of its list. While a notification runs the entry is kept alive until
    // the outermost one ends (its callback may be the one running), and every walk over that
    // list is moved back so that it neither skips nor repeats the entries that remain.
    void Drop(SubscriberList& list, size_t index);
    static bool OptimizedMode();

    // A notification in progress: the list it walks and the position of its next entry.
    struct Walk {
        SubscriberList* list;
        size_t next;
    };

    StatePtr _last;
    std::vector<StatePtr> _states;
    // Lists are never erased from the map, so a reference to one survives new subscriptions.
    std::unordered_map<std::type_index, SubscriberList> _subscribersMap;
    std::unordered_map<std::type_index, StatePtr> _happenedStates;
    std::vector<Walk*> _walks;
    std::vector<std::unique_ptr<Subscriber>> _dropped;
};

}  // namespace Tarn::Core
