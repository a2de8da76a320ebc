#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Gameplay {

// On the first frame, scales its object uniformly by one value uniform in
// [_scaleRange.x, _scaleRange.y]: its current local scale when `_isRelative`, else (1, 1, 1).
class RandomScaleApplier : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<RandomScaleApplier>& t);

    Engine::Vec2 _scaleRange;
    bool _isRelative = false;

    void OnFirstFrame() override;
};

}  // namespace Tarn::Gameplay
