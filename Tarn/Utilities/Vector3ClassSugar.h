#pragma once
#include <functional>

#include "Engine/Math/Vec3.h"

namespace Engine {
class Transform;
class RigidBody;
}  // namespace Engine

namespace Tarn::Utilities {

// Component-wise access to a vector quantity of an object: writing one component reads the whole
// vector, replaces that component and writes the vector back.
class Vector3ClassSugar {
public:
    class Vector3Class {
    public:
        Vector3Class(std::function<Engine::Vec3()> getter, std::function<void(Engine::Vec3)> setter)
            : _getter(std::move(getter)), _setter(std::move(setter)) {}

        float x() const { return _getter().x; }
        float y() const { return _getter().y; }
        float z() const { return _getter().z; }
        void SetX(float value) { Set(0, value); }
        void SetY(float value) { Set(1, value); }
        void SetZ(float value) { Set(2, value); }

    private:
        void Set(int axis, float value) {
            Engine::Vec3 v = _getter();
            v[axis] = value;
            _setter(v);
        }

        std::function<Engine::Vec3()> _getter;
        std::function<void(Engine::Vec3)> _setter;
    };

    // Each raises NullArgumentError "target" for an absent target. The access objects hold
    // handles: once the target is destroyed, using them raises NullHandleError.
    static Vector3Class Position(Engine::Transform* target);
    static Vector3Class LocalPosition(Engine::Transform* target);
    static Vector3Class Euler(Engine::Transform* target);
    static Vector3Class LocalEuler(Engine::Transform* target);
    static Vector3Class Velocity(Engine::RigidBody* target);
};

}  // namespace Tarn::Utilities
