#pragma once
#include <optional>

#include "Engine/Math/Vec3.h"
#include "Tarn/Animations/Axis.h"
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn::Animations {

// Turns the target to Euler angles through the full angle (no shortest-way wrap): the end value
// about one axis, an end point, or with randomness a random point of the box between the two
// end points.
class RotateAnimation : public TarnAnimation {
public:
    Tarn::Common::Axis _axis = Tarn::Common::Axis::Z;
    Engine::Vec3 _endPoint;
    Engine::Vec3 _endPoint2;
    bool isEndPointMode = true;

    TarnAnimation* SetEndPoint(Engine::Vec3 endPoint) override;

    static void Reflect(Engine::TypeBuilder<RotateAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;

private:
    Engine::Vec3 CalculatedDestination();

    std::optional<Engine::Vec3> _calculatedDestination;
    bool _isCustomDestination = false;
};

}  // namespace Tarn::Animations
