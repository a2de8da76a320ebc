#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/TypeInfo.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;
struct PointerEvent;

// A behaviour attached to a scene object. The engine calls the virtual callbacks below at fixed
// moments of the frame (see Application). They are public so that the engine can tell, per
// type, which of them a subclass overrides; a subclass may override them under any access.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& sceneObject() const { return *_object; }
    Transform& transform() const { return *_transform; }
    const std::string& name() const override;
    void SetName(std::string name) override;
    std::string ToString() const override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy (and lifecycle started).
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyPending() const { return _destroyPending; }

    // Lifecycle.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnQuit() {}

    // Physics contacts, delivered after the physics step.
    virtual void OnCollisionBegin(const Contact&) {}
    virtual void OnCollisionEnd(const Contact&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

    // Pointer events of the pointer system.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

    // Frame routines owned by this component: they stop when its object is deactivated or the
    // component is destroyed. The routine runs at once up to its first suspension.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs this component's method registered by name (reflection) now, guarded: an exception
    // is logged. Integer and float arguments convert into each other; any other mismatch is
    // logged as an error. False when the type has no such method or the argument did not fit.
    // SceneObject::Call, authored events and the inspector's buttons all call through here.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

    // Calls a method registered by name (reflection) after `delay` seconds of game time.
    void Schedule(std::string_view method, float delay);
    void ScheduleRepeating(std::string_view method, float start, float rate);
    // Cancels the scheduled calls of that method; with an empty name, all of this component's.
    void CancelScheduled(std::string_view method = {});
    bool IsScheduled(std::string_view method = {}) const;

    // Lookups starting from this component's scene object (see SceneObject).
    template <class T> T* Get() const;
    template <class T> std::vector<T*> GetAll() const;
    template <class T> T* FindInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    template <class T> T* FindInParents(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindAllInParents(bool includeInactive = false) const;
    bool HasTag(std::string_view tag) const;

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Application;
    friend class RoutineScheduler;
    friend class CallScheduler;
    friend class Scene;

    SceneObject* _object = nullptr;
    Transform* _transform = nullptr;  // the object's, cached: the hottest lookup of all
    bool _enabled = true;
    bool _created = false;         // OnCreated has run
    bool _live = false;            // OnEnabled has run and OnDisabled has not
    bool _firstFrameDone = false;  // OnFirstFrame has run
    bool _firstFramePending = false;
    bool _destroyPending = false;
    uint32_t _routineCount = 0;
    uint32_t _scheduledCount = 0;
    int32_t _listSlot[kFrameListCount] = {-1, -1, -1, -1};  // by FrameCallbackKind
};

template <class Sig>
using ComponentMember = Sig Component::*;

// Which callbacks T overrides, decided at compile time: naming T::OnFrame gives Component's
// member unless T (or a base between) declares its own; a non-public override is an override too.
template <class T>
uint32_t CallbackMaskOf() {
    uint32_t mask = 0;
#define ENGINE_CALLBACK_BIT(fn, sig, bit)                                               \
    if constexpr (requires { &T::fn; }) {                                               \
        if constexpr (!std::is_same_v<decltype(&T::fn), ComponentMember<sig>>) mask |= bit; \
    } else {                                                                            \
        mask |= bit;                                                                    \
    }
    ENGINE_CALLBACK_BIT(OnFrame, void(), kOnFrame)
    ENGINE_CALLBACK_BIT(OnLateFrame, void(), kOnLateFrame)
    ENGINE_CALLBACK_BIT(OnPhysicsStep, void(), kOnPhysicsStep)
    ENGINE_CALLBACK_BIT(OnQuit, void(), kOnQuit)
    ENGINE_CALLBACK_BIT(OnFirstFrame, void(), kOnFirstFrame)
    ENGINE_CALLBACK_BIT(OnCollisionBegin, void(const Contact&), kOnCollisionBegin)
    ENGINE_CALLBACK_BIT(OnCollisionEnd, void(const Contact&), kOnCollisionEnd)
    ENGINE_CALLBACK_BIT(OnTriggerBegin, void(Collider&), kOnTriggerBegin)
    ENGINE_CALLBACK_BIT(OnTriggerEnd, void(Collider&), kOnTriggerEnd)
    ENGINE_CALLBACK_BIT(OnPointerDown, void(const PointerEvent&), kOnPointerDown)
    ENGINE_CALLBACK_BIT(OnPointerUp, void(const PointerEvent&), kOnPointerUp)
    ENGINE_CALLBACK_BIT(OnPointerClick, void(const PointerEvent&), kOnPointerClick)
    ENGINE_CALLBACK_BIT(OnPointerEnter, void(const PointerEvent&), kOnPointerEnter)
    ENGINE_CALLBACK_BIT(OnPointerExit, void(const PointerEvent&), kOnPointerExit)
    ENGINE_CALLBACK_BIT(OnDragBegin, void(const PointerEvent&), kOnDragBegin)
    ENGINE_CALLBACK_BIT(OnDrag, void(const PointerEvent&), kOnDrag)
    ENGINE_CALLBACK_BIT(OnDragEnd, void(const PointerEvent&), kOnDragEnd)
#undef ENGINE_CALLBACK_BIT
    return mask;
}

// Calls T's own override directly when it is reachable from here; a virtual call otherwise.
#define ENGINE_THUNK(fn)                                                      \
    [](Component* c) {                                                        \
        if constexpr (requires(T* t) { t->T::fn(); }) {                       \
            static_cast<T*>(c)->T::fn();                                      \
        } else {                                                              \
            c->fn();                                                          \
        }                                                                     \
    }

// Fills in what the engine needs to create and drive components of type T.
template <class T>
TypeInfo& ComponentTypeOf() {
    TypeInfo& info = TypeInfo::Of<T>();
    if (!info.CallbacksKnown()) {
        info.SetCallbacks(CallbackMaskOf<T>());
        info.SetIsComponent(true);
        info.SetThunks(ENGINE_THUNK(OnFrame), ENGINE_THUNK(OnLateFrame), ENGINE_THUNK(OnPhysicsStep), ENGINE_THUNK(OnQuit));
    }
    return info;
}
#undef ENGINE_THUNK

}  // namespace Engine
