#pragma once
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Tweening/Tween.h"

namespace Engine {
class Transform;
}

namespace Tarn {

class KestrelSugar {
public:
    // Maps data from the input range onto the output range, clamped to the output's ends.
    static float DoubleLerp(float data, Engine::Vec2 input, Engine::Vec2 output);
    // Sends the tween back to its start and kills it without completing. Always returns an empty
    // handle, for callers to store over their own.
    static Engine::Tweening::Tween KillTo0(Engine::Tweening::Tween t);
    // Clockwise angle from straight up to the direction from -> to, in (0, 360] for points in
    // the screen plane: to the right 90, straight up 360.
    static float AngleBetween360(Engine::Vec3 from, Engine::Vec3 to);
    // NullArgumentError "AngleBetween360" for an absent transform.
    static float AngleBetween360(const Engine::Transform* from, const Engine::Transform* to);
};

}  // namespace Tarn
