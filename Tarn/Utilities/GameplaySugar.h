#pragma once
#include <concepts>
#include <functional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Core/Wait.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Tweening/Tween.h"
#include "Tarn/Utilities/ElementAccess.h"

namespace Tarn::Animations {
class TarnAnimation;
}

namespace Tarn::Utilities {

// Static helpers for any component or scene object: the typed lookups of SmartScript, actions on
// lookup results, switching objects on and off (now or after a delay), delayed calls, waits and
// layers. Delays of On, Off, Reactivate and AfterCall are delayed calls of the tweening library
// in real time, so they ignore the time scale and die with Tweening::KillAll.
class GameplaySugar {
public:
    // ---- lookups (canBeNull false: an absent single result raises the SmartScript error) ----
    template <class T> static T* Get(const Engine::Component& c, bool canBeNull = true) { return Get<T>(c.sceneObject(), canBeNull); }
    template <class T> static T* Get(const Engine::SceneObject& o, bool canBeNull = true) { return Single(o.Get<T>(), o, canBeNull); }
    template <class T> static std::vector<T*> Gets(const Engine::Component& c, bool = true) { return c.sceneObject().GetAll<T>(); }
    template <class T> static std::vector<T*> Gets(const Engine::SceneObject& o, bool = true) { return o.GetAll<T>(); }
    template <class T> static T* ChildrenGet(const Engine::Component& c, bool canBeNull = true) { return ChildrenGet<T>(c.sceneObject(), canBeNull); }
    template <class T> static T* ChildrenGet(const Engine::SceneObject& o, bool canBeNull = true) { return Single(o.FindInChildren<T>(), o, canBeNull); }
    template <class T> static std::vector<T*> ChildrenGets(const Engine::Component& c, bool = true) { return c.sceneObject().FindAllInChildren<T>(); }
    template <class T> static std::vector<T*> ChildrenGets(const Engine::SceneObject& o, bool = true) { return o.FindAllInChildren<T>(); }
    template <class T> static T* ParentGet(const Engine::Component& c, bool canBeNull = true) { return ParentGet<T>(c.sceneObject(), canBeNull); }
    template <class T> static T* ParentGet(const Engine::SceneObject& o, bool canBeNull = true) { return Single(o.FindInParents<T>(), o, canBeNull); }
    template <class T> static std::vector<T*> ParentGets(const Engine::Component& c, bool = true) { return c.sceneObject().FindAllInParents<T>(); }
    template <class T> static std::vector<T*> ParentGets(const Engine::SceneObject& o, bool = true) { return o.FindAllInParents<T>(); }
    // Scene-wide; the starting object only names the error.
    template <class T> static T* Find(const Engine::Component& c, bool canBeNull = true) { return Find<T>(c.sceneObject(), canBeNull); }
    template <class T> static T* Find(const Engine::SceneObject& o, bool canBeNull = true) { return Single(Engine::Scene::FindFirst<T>(), o, canBeNull); }
    template <class T> static std::vector<T*> Finds(const Engine::Component&, bool = true) { return Engine::Scene::FindAll<T>(); }
    template <class T> static std::vector<T*> Finds(const Engine::SceneObject&, bool = true) { return Engine::Scene::FindAll<T>(); }

    // The array lookups with an action called on every element in order.
    template <class T, class F> requires std::invocable<F&, T*>
    static std::vector<T*> Gets(const Engine::Component& c, F&& action, bool canBeNull = true) { return Each(Gets<T>(c, canBeNull), action); }
    template <class T, class F> requires std::invocable<F&, T*>
    static std::vector<T*> ChildrenGets(const Engine::Component& c, F&& action, bool canBeNull = true) { return Each(ChildrenGets<T>(c, canBeNull), action); }
    template <class T, class F> requires std::invocable<F&, T*>
    static std::vector<T*> ParentGets(const Engine::Component& c, F&& action, bool canBeNull = true) { return Each(ParentGets<T>(c, canBeNull), action); }
    template <class T, class F> requires std::invocable<F&, T*>
    static std::vector<T*> Finds(const Engine::Component& c, F&& action, bool canBeNull = true) { return Each(Finds<T>(c, canBeNull), action); }

    // The T on the other object of a contact, or null; never raises.
    template <class T>
    static T* Get(const Engine::Contact& contact) {
        return Engine::IsAlive(contact.sceneObject) ? contact.sceneObject->Get<T>() : nullptr;
    }
    template <class T> static bool Is(const Engine::Contact& contact) { return Get<T>(contact) != nullptr; }
    template <class T> static bool Is(const Engine::Component* c) { return Engine::IsAlive(c) && c->sceneObject().Get<T>(); }
    template <class T> static bool Is(const Engine::SceneObject* o) {
        if (o == nullptr || !o->IsAlive()) return false;
        return o->Get<T>() != nullptr;
    }

    template <class T, class F> requires std::invocable<F&, T*>
    static void IfCanGet(const Engine::Contact& contact, F&& action) {
        if (T* t = Get<T>(contact)) action(t);
    }
    template <class T, class F> requires std::invocable<F&, T*>
    static void IfCanGet(const Engine::Component& c, F&& action) {
        if (T* t = c.sceneObject().Get<T>()) action(t);
    }
    template <class T, class F> requires std::invocable<F&, T*>
    static void IfCanChildrenGet(const Engine::Component& c, F&& action) {
        if (T* t = c.sceneObject().FindInChildren<T>()) action(t);
    }
    template <class T, class F> requires std::invocable<F&, T*>
    static void IfCanFind(const Engine::Component&, F&& action) {
        if (T* t = Engine::Scene::FindFirst<T>()) action(t);
    }

    // A destroyed object counts as absent.
    template <class T, class F> requires std::invocable<F&, T*>
    static void IfNotNull(T* value, F&& action) {
        if (T* t = detail::Pointee(value)) action(t);
    }
    template <class T, class F> requires std::invocable<F&, T*>
    static void IfNotNull(const Engine::Ptr<T>& value, F&& action) {
        if (T* t = value.Get()) action(t);
    }
    template <class T, class F> requires std::invocable<F&>
    static void IfNull(T* value, F&& action) {
        if (!detail::Pointee(value)) action();
    }
    template <class T, class F> requires std::invocable<F&>
    static void IfNull(const Engine::Ptr<T>& value, F&& action) {
        if (!value) action();
    }

    // The value when present; otherwise logs "<full type name> not found for <object>!" (or
    // "<full type name> not found!") as an error and returns null.
    template <class T>
    static T* NotNull(T* value, const Engine::SceneObject* sceneObject = nullptr) {
        if (T* t = detail::Pointee(value)) return t;
        LogNotFound(Engine::TypeInfo::Of<T>().fullName(), sceneObject);
        return nullptr;
    }
    template <class T>
    static T* NotNull(const Engine::Ptr<T>& value, const Engine::SceneObject* sceneObject = nullptr) {
        return NotNull<T>(value.Get(), sceneObject);
    }
    template <class T>
    static T* Important(T* value, const Engine::SceneObject* sceneObject = nullptr) {
        return NotNull<T>(value, sceneObject);
    }
    template <class T>
    static T* Important(const Engine::Ptr<T>& value, const Engine::SceneObject* sceneObject = nullptr) {
        return NotNull<T>(value.Get(), sceneObject);
    }

    // The object itself, then each ancestor in turn, active or not.
    template <class T>
    static T* ParentGetRecursive(const Engine::Transform& transform) {
        for (const Engine::Transform* t = &transform; t; t = t->parent())
            if (T* found = t->sceneObject().Get<T>()) return found;
        return nullptr;
    }

    // ---- activity (an absent object is skipped, or raises NullArgumentError without canBeNull) ----
    static void On(Engine::SceneObject* sceneObject, bool canBeNull = true);
    static void Off(Engine::SceneObject* sceneObject, bool canBeNull = true);
    // After `after` seconds of real time; the object is tested again when the call fires.
    template <std::floating_point F>
    static Engine::Tweening::Tween On(Engine::SceneObject* sceneObject, F after, bool canBeNull = true) {
        return SetActiveLater(sceneObject, float(after), true, canBeNull);
    }
    template <std::floating_point F>
    static Engine::Tweening::Tween Off(Engine::SceneObject* sceneObject, F after, bool canBeNull = true) {
        return SetActiveLater(sceneObject, float(after), false, canBeNull);
    }
    static void On(Engine::Transform* transform);
    static void Off(Engine::Transform* transform);
    // Off and at once on again, so its on-enable behaviour runs again.
    static void Reactivate(Engine::SceneObject* sceneObject, bool canBeNull = true);
    // Off now, on after `delay` seconds of real time.
    template <std::floating_point F>
    static Engine::Tweening::Tween Reactivate(Engine::SceneObject* sceneObject, F delay, bool canBeNull = true) {
        return ReactivateLater(sceneObject, float(delay), canBeNull);
    }
    static void SwitchActivity(Engine::SceneObject* sceneObject, bool canBeNull = true);
    // Every element in order; absent ones are skipped. Elements are scene objects or transforms
    // (pointers or handles).
    template <std::ranges::input_range R>
    static void OnAll(const R& objects) {
        for (const auto& e : objects) On(ObjectOf(e));
    }
    template <std::ranges::input_range R>
    static void OffAll(const R& objects) {
        for (const auto& e : objects) Off(ObjectOf(e));
    }
    // To the scene root (keeping its world pose), and on.
    static void DeattachOn(Engine::SceneObject* sceneObject);
    static void DeattachOn(Engine::Transform* transform);

    // ---- time ----
    // Calls action (if any) after `delay` seconds of real time.
    static Engine::Tweening::Tween AfterCall(float delay, std::function<void()> action);
    // `co_await GameplaySugar::Seconds(0.5f);` in a routine or task: game time.
    static Engine::WaitAwaiter Seconds(float f) { return Engine::Delay(f); }
    static Engine::Tweening::Tween SineEase(Engine::Tweening::Tween tween);

    // ---- animations ----
    // Play() on each, in order; absent ones are skipped.
    static void PlayAll(const std::vector<Engine::Ptr<Tarn::Animations::TarnAnimation>>& animations);
    static void PlayAll(std::span<Tarn::Animations::TarnAnimation* const> animations);

    // ---- layers ----
    // The highest set bit of the mask (the layer of a one-layer mask); -1 for an empty mask.
    static int ToLayer(Engine::LayerMask mask);
    // The object and all its descendants, depth first.
    static void SetLayerRecursively(Engine::SceneObject* sceneObject, int layer);

private:
    template <class T>
    static T* Single(T* found, const Engine::SceneObject& o, bool canBeNull) {
        if (found || canBeNull) return found;
        ThrowSingleNotFound(Engine::TypeInfo::Of<T>().fullName(), o);
    }
    template <class T, class F>
    static std::vector<T*> Each(std::vector<T*> found, F& action) {
        for (T* t : found) action(t);
        return found;
    }
    template <class E>
    static Engine::SceneObject* ObjectOf(const E& e) {
        auto* p = detail::Pointee(e);
        if (!p) return nullptr;
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return const_cast<Engine::SceneObject*>(p);
        } else {
            static_assert(std::is_same_v<T, Engine::Transform>, "elements are scene objects or transforms");
            return &p->sceneObject();
        }
    }
    [[noreturn]] static void ThrowSingleNotFound(const std::string& typeName, const Engine::SceneObject& o);
    static void LogNotFound(const std::string& typeName, const Engine::SceneObject* sceneObject);
    // False when the object is absent and that is allowed; raises when it is not.
    static bool Check(const Engine::SceneObject* sceneObject, bool canBeNull);
    static Engine::Tweening::Tween ReactivateLater(Engine::SceneObject* sceneObject, float delay, bool canBeNull);
    static Engine::Tweening::Tween SetActiveLater(Engine::SceneObject* sceneObject, float after, bool active,
                                                  bool canBeNull);
};

}  // namespace Tarn::Utilities
