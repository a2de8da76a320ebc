#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// On the first frame, gives the rigid body of its object a random impulse and a random impulse
// torque: each axis uniform in [-range, range], times the axis mask.
class RandomForcesApplier : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomForcesApplier>& t);

    float _forceRange = 0;
    Engine::Vec3 _forceAxes{1, 1, 1};
    float _torqueRange = 0;
    Engine::Vec3 _torqueAxes{1, 1, 1};  // authored as "__torqueAxes"

    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
