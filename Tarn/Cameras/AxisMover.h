#pragma once
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Moves its object every frame by `_axis` × `_speed` × the frame's duration, in world space,
// while `canMove` is set.
class AxisMover : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<AxisMover>& t);

    float _speed = 0;
    Engine::Vec3 _axis;
    bool canMove = true;

    void OnFrame() override;
};

}  // namespace Tarn
