#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Quat.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Holds chosen axes of its object's world position (and, with freezeRotation, its world
// rotation) at the values it had on creation; the other axes move freely.
class TransformFreezer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TransformFreezer>& t);

    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    bool freezeRotation = false;
    Engine::Vec3 initialPosition;
    Engine::Quat initialRotation = Engine::Quat::Identity();

    void OnCreated() override;
    void OnFrame() override;
};

}  // namespace Tarn::Common
