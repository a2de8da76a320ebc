#pragma once
#include <optional>

#include "Engine/Math/Vec3.h"
#include "Tarn/Animations/Axis.h"
#include "Tarn/Animations/TarnAnimation.h"

namespace Tarn::Animations {

// Moves the target to a destination: an end point (or a random point of the box between the two
// end points), or the end value along one axis. With the relative flag the destination is an
// offset. With _isHalf the target first steps back by the destination and then travels twice as
// far, so it swings around where it stood.
class MovementAnimation : public TarnAnimation {
public:
    Tarn::Common::Axis _axis = Tarn::Common::Axis::X;
    Engine::Vec3 _endPoint;
    Engine::Vec3 _endPoint2;
    bool _isHalf = false;
    bool _recalculateEveryLoop = false;  // authored; nothing reads it
    bool isEndPointModee = true;

    TarnAnimation* SetEndPoint(Engine::Vec3 endPoint) override;

    static void Reflect(Engine::TypeBuilder<MovementAnimation>& t);

protected:
    Engine::Tweening::Tween CreateTween() override;
    void OnLoop() override {}
    void OnBeforeFirstPlayAndInit() override;

private:
    Engine::Vec3 CalculatedDestination();
    void MoveTargetBy(Engine::Vec3 delta);

    std::optional<Engine::Vec3> _calculatedDestination;
    bool _isCustomDestination = false;
};

}  // namespace Tarn::Animations
