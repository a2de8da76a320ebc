#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"

namespace Engine {

// One call written in content: a method by name on a target object or component, or a static
// method of a type; with an optional argument of the method's kind.
struct PersistentCall {
    Ptr<Object> target;
    std::string staticType;  // full or simple type name, for static methods
    std::string method;
    int intArg = 0;
    float floatArg = 0;
    bool boolArg = false;
    std::string stringArg;
    Ptr<Object> objectArg;

    static void Reflect(RecordBuilder<PersistentCall>& r);
};

// An event code can subscribe to, plus the calls authored in content. Invoke raises the code
// bindings first, then runs the authored calls in order; a call whose target is gone is skipped.
struct AuthoredEvent {
    Event<> runtime;
    std::vector<PersistentCall> calls;

    AuthoredEvent() = default;
    // Copies carry the authored calls only; code subscriptions stay with their event.
    AuthoredEvent(const AuthoredEvent& o) : calls(o.calls) {}
    AuthoredEvent& operator=(const AuthoredEvent& o) {
        calls = o.calls;
        return *this;
    }

    void Invoke() const;
    size_t AuthoredCount() const { return calls.size(); }
    // Problems of the authored calls (unknown method, wrong argument kind), for the checker.
    std::vector<std::string> Validate() const;

    static void Reflect(RecordBuilder<AuthoredEvent>& r);
};

}  // namespace Engine
