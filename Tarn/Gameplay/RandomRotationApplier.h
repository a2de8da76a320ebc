#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// On the first frame, turns its object in its own space by Euler angles (degrees), each uniform
// in [-_amplitude, _amplitude], times the axis mask.
class RandomRotationApplier : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomRotationApplier>& t);

    float _amplitude = 0;
    Engine::Vec3 _axes{1, 1, 1};

    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
