#pragma once
#include <cstdint>

#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn {

// Jumps the target to an end point (or, with randomness, a random point of the box between the
// two end points) in a number of hops of a given height; both are ranged settings.
class JumpAnimation : public Tarn::Animations::TarnAnimation {
public:
    float power = 1;
    Engine::Vec2 _power{1, 1};
    int32_t steps = 1;
    Engine::Vec2 _steps{1, 1};
    Engine::Vec3 _endPoint;
    Engine::Vec3 _endPoint2;

    // The given end point is kept from now on, and the tween is rebuilt.
    TarnAnimation* SetEndPoint(Engine::Vec3 endPoint) override;

    static void Reflect(Engine::TypeBuilder<JumpAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;

private:
    bool _isCustomEndPoint = false;
};

}  // namespace Tarn
