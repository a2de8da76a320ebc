#include "Engine/Core/Component.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/detail/Lifecycle.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/detail/Schedulers.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Guarded.h"
#include "Engine/Log/Log.h"

namespace Engine {

ENGINE_REGISTER(Component, Component)

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
    // The function returns a reference, so a component without an object needs an empty string
    // that outlives the call.
    static const std::string none;
    return _object ? _object->name() : none;
}

void Component::SetName(std::string name) {
    if (_object) _object->SetName(std::move(name));
}

std::string Component::ToString() const { return name() + " (" + Type().fullName() + ")"; }

bool Component::HasTag(std::string_view tag) const { return _object && _object->HasTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored in any case, but callbacks wait unless the object is active in a playing
    // tree.
    if (!_object || !_object->IsActiveInTree() || !Lifecycle::Plays(*_object) || !IsAlive()) return;
    if (enabled) {
        Lifecycle::Create(*this);
        // Create may run OnCreated, which can disable the component, deactivate its object or
        // already bring it live, so everything is checked again.
        if (_enabled && !_live && _object->IsActiveInTree()) Lifecycle::Enable(*this);
    } else if (_live) {
        Lifecycle::Disable(*this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.IsValid()) return {};
    if (!IsAlive() || !_object || !_object->IsActiveInTree()) {
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // Counted before Start, because the routine already runs up to its first suspension inside
    // that call.
    ++_routineCount;
    return Application::Current().routines().Start(*this, std::move(routine));
}

namespace {
// The schedulers are gone while the application drops its modules (templates die then).
bool SchedulersUp() { return Application::Exists() && Application::Current().HasSchedulers(); }
}  // namespace

void Component::StopRoutine(RoutineHandle handle) {
    if (SchedulersUp()) Application::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (SchedulersUp()) Application::Current().routines().StopAll(*this);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = Type().FindMethod(method);
    if (!m) return false;
    MethodArg a = arg;
    if (m->arg == ArgKind::Float && std::holds_alternative<int>(a)) a = float(std::get<int>(a));
    if (m->arg == ArgKind::Int && std::holds_alternative<float>(a)) a = int(std::get<float>(a));
    bool ok = (m->arg == ArgKind::None) || (m->arg == ArgKind::Int && std::holds_alternative<int>(a)) ||
              (m->arg == ArgKind::Float && std::holds_alternative<float>(a)) ||
              (m->arg == ArgKind::Bool && std::holds_alternative<bool>(a)) ||
              (m->arg == ArgKind::String && std::holds_alternative<std::string>(a)) ||
              (m->arg == ArgKind::Object && std::holds_alternative<Ptr<Object>>(a));
    if (!ok) {
        Log::Error(Text::Format("{0}.{1} was called by name with an argument of the wrong kind.", Type().fullName(),
                                std::string(method)));
        return false;
    }
    Guarded([&] { return m->name + " of " + ToString(); }, [&] { m->invoke(m->isStatic ? nullptr : this, a); });
    return true;
}

namespace {
const MethodInfo* ScheduledMethod(const Component& c, std::string_view method) {
    // Only registered, non-static methods without an argument pass, since a scheduled call has no
    // value to hand over; otherwise the error is logged and the caller schedules nothing.
    const MethodInfo* m = c.Type().FindMethod(method);
    if (!m) {
        Log::Error(Text::Format("Trying to schedule the method {0}.{1}, which is not registered by name.",
                                c.Type().fullName(), std::string(method)));
        return nullptr;
    }
    if (m->arg != ArgKind::None || m->isStatic) {
        Log::Error(Text::Format("The method {0}.{1} can't be scheduled: it takes an argument or is static.",
                                c.Type().fullName(), std::string(method)));
        return nullptr;
    }
    return m;
}
}  // namespace

void Component::Schedule(std::string_view method, float delay) {
    // The final -1 stands in the place of the repeat rate and marks a single call.
    if (const MethodInfo* m = ScheduledMethod(*this, method))
        Application::Current().calls().Schedule(*this, *m, Time::NowPrecise() + delay, -1);
}

// At game time 10, a start of 2 makes the first call due at 12. A negative rate is raised to 0 so
// it can't be mistaken for the -1 of a single call.
void Component::ScheduleRepeating(std::string_view method, float start, float rate) {
    if (const MethodInfo* m = ScheduledMethod(*this, method))
        Application::Current().calls().Schedule(*this, *m, Time::NowPrecise() + start, rate < 0 ? 0 : rate);
}

void Component::CancelScheduled(std::string_view method) {
    if (SchedulersUp()) Application::Current().calls().Cancel(*this, method);
}

bool Component::IsScheduled(std::string_view method) const {
    return SchedulersUp() && Application::Current().calls().IsScheduled(*this, method);
}

}  // namespace Engine
