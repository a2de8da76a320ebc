/*
 * Runs a list of calls stored as data: a target or a type name, a method name and one value for
 * each kind of argument. Invoke raises the runtime event first, then looks up each method at the
 * moment of its call. Validate reports problems as text without calling anything.
 */
#include "Engine/Content/AuthoredEvent.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Log/Log.h"

namespace Engine {

void PersistentCall::Reflect(RecordBuilder<PersistentCall>& r) {
    r.Field("target", &PersistentCall::target, "object or component the method is called on")
        .Field("staticType", &PersistentCall::staticType, "type whose static method is called (instead of a target)")
        .Field("method", &PersistentCall::method, "name of the method")
        .Field("intArg", &PersistentCall::intArg, "argument of a method that takes a whole number")
        .Field("floatArg", &PersistentCall::floatArg, "argument of a method that takes a number")
        .Field("boolArg", &PersistentCall::boolArg, "argument of a method that takes a switch")
        .Field("stringArg", &PersistentCall::stringArg, "argument of a method that takes a text")
        .Field("objectArg", &PersistentCall::objectArg, "argument of a method that takes an object");
}

void AuthoredEvent::Reflect(RecordBuilder<AuthoredEvent>& r) { r.Field("calls", &AuthoredEvent::calls, "calls made, in order, when the event is raised"); }

namespace {
// Finds the method by name. A null result has two meanings, told apart by problem: a text is a
// mistake to report, an empty one means there is no target. It never clears problem, so callers
// pass in an empty string.
const MethodInfo* Resolve(const PersistentCall& c, Object*& self, std::string& problem) {
    self = nullptr;
    // A static type takes precedence: the target isn't looked at and self stays null.
    if (!c.staticType.empty()) {
        TypeInfo* t = TypeInfo::Find(c.staticType);
        if (!t) {
            problem = "unknown type \"" + c.staticType + "\"";
            return nullptr;
        }
        const MethodInfo* m = t->FindMethod(c.method);
        // An ordinary method is refused here, as there is no object to call it on.
        if (!m || !m->isStatic) {
            problem = t->fullName() + " has no static method \"" + c.method + "\" callable by name";
            return nullptr;
        }
        return m;
    }
    self = c.target.Get();
    if (!self) return nullptr;  // target gone (or unset): skipped
    const MethodInfo* m = self->Type().FindMethod(c.method);
    if (!m) problem = self->Type().fullName() + " has no method \"" + c.method + "\" callable by name";
    return m;
}

// The kind the method declares picks the field: one that takes a whole number gets intArg,
// whatever the other fields hold.
MethodArg ArgOf(const PersistentCall& c, ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return {};
        case ArgKind::Int: return c.intArg;
        case ArgKind::Float: return c.floatArg;
        case ArgKind::Bool: return c.boolArg;
        case ArgKind::String: return c.stringArg;
        case ArgKind::Object: return c.objectArg;
    }
    return {};
}
}  // namespace

void AuthoredEvent::Invoke() const {
    runtime.Raise();
    for (const PersistentCall& c : calls) {
        Object* self = nullptr;
        std::string problem;
        const MethodInfo* m = Resolve(c, self, problem);
        if (!m) {
            // A failed lookup skips this call only; the ones after it still run.
            if (!problem.empty()) Log::Error("An authored call was skipped: " + problem + ".");
            continue;
        }
        // For a call by static type self is null, so both casts give null and control reaches the
        // direct invoke at the end.
        if (auto* so = dynamic_cast<SceneObject*>(self)) {
            so->Call(c.method, ArgOf(c, m->arg));
            continue;
        }
        if (auto* component = dynamic_cast<Component*>(self)) {
            component->CallMethod(c.method, ArgOf(c, m->arg));
            continue;
        }
        m->invoke(m->isStatic ? nullptr : self, ArgOf(c, m->arg));
    }
}

std::vector<std::string> AuthoredEvent::Validate() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < calls.size(); ++i) {
        const PersistentCall& c = calls[i];
        if (c.method.empty()) {
            out.push_back("call " + std::to_string(i) + " names no method");
            continue;
        }
        // Invoke passes over such a call silently, so this is where an unset target shows up.
        // Calls are numbered from 0.
        if (c.staticType.empty() && !c.target) {
            out.push_back("call " + std::to_string(i) + " (" + c.method + ") has no target");
            continue;
        }
        Object* self = nullptr;
        std::string problem;
        if (!dynamic_cast<SceneObject*>(c.target.Get()) && !Resolve(c, self, problem) && !problem.empty())
            out.push_back("call " + std::to_string(i) + ": " + problem);
    }
    return out;
}

}  // namespace Engine
