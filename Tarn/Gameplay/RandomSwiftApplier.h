#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// On the first frame, shifts its object's world position by a random offset: each axis uniform
// in [-_amplitude, _amplitude], times the axis mask.
class RandomSwiftApplier : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomSwiftApplier>& t);

    float _amplitude = 0;
    Engine::Vec3 _axes{1, 1, 1};

    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
