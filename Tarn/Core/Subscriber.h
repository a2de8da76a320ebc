#pragma once
#include <functional>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/SceneObject.h"

namespace Tarn::Core {

// One subscription of a state machine: the owner only serves RemoveSubscriber; the action is
// what runs. `guard` is the object the action calls into (a component, usually): once it is
// destroyed the action is never called again, whatever the mode.
class Subscriber {
public:
    Subscriber(Engine::SceneObject* owner, std::function<void()> action, const Engine::Object* guard)
        : owner(owner), action(std::move(action)) {
        if (guard) this->guard = guard->id();
    }

    // True while the action may run: there is one and the object it calls into still lives.
    bool CanRun() const { return action && (guard.index == 0 || Engine::ObjectTable::Resolve(guard)); }

    Engine::Ptr<Engine::SceneObject> owner;
    std::function<void()> action;
    Engine::ObjectId guard;
};

}  // namespace Tarn::Core
