/*
 * Builds getter and setter pairs that expose a transform's or rigid body's vectors one component
 * at a time. Each factory passes its target through Required and captures the resulting handle in
 * both functions.
 */
#include "Tarn/Utilities/Vector3ClassSugar.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RigidBody.h"

namespace Tarn::Utilities {

namespace {
// Checks the target when the access object is made, so an absent one fails here and not at the
// first read or write.
template <class T>
Engine::Ptr<T> Required(T* target) {
    if (!Engine::IsAlive(target)) throw Engine::NullArgumentError("target");
    return Engine::Ptr<T>(target);
}
}  // namespace

using Vector3Class = Vector3ClassSugar::Vector3Class;

Vector3Class Vector3ClassSugar::Position(Engine::Transform* target) {
    auto t = Required(target);
    // The handle is captured by value because both functions outlive this call; a reference to t
    // would dangle. The other factories do the same.
    return {[t] { return t->position(); }, [t](Engine::Vec3 v) { t->SetPosition(v); }};
}

Vector3Class Vector3ClassSugar::LocalPosition(Engine::Transform* target) {
    auto t = Required(target);
    return {[t] { return t->localPosition(); }, [t](Engine::Vec3 v) { t->SetLocalPosition(v); }};
}

Vector3Class Vector3ClassSugar::Euler(Engine::Transform* target) {
    auto t = Required(target);
    return {[t] { return t->eulerAngles(); }, [t](Engine::Vec3 v) { t->SetEulerAngles(v); }};
}

Vector3Class Vector3ClassSugar::LocalEuler(Engine::Transform* target) {
    auto t = Required(target);
    return {[t] { return t->localEulerAngles(); }, [t](Engine::Vec3 v) { t->SetLocalEulerAngles(v); }};
}

Vector3Class Vector3ClassSugar::Velocity(Engine::RigidBody* target) {
    auto b = Required(target);
    return {[b] { return b->velocity(); }, [b](Engine::Vec3 v) { b->SetVelocity(v); }};
}

}  // namespace Tarn::Utilities
