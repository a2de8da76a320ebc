/*
 * Range mapping, tween reset and screen angles, each worked out from its arguments alone.
 */
#include "Tarn/Utilities/KestrelSugar.h"

#include "Engine/Core/Error.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Math/Quat.h"
#include "Tarn/Utilities/MathSugar.h"

namespace Tarn {

float KestrelSugar::DoubleLerp(float data, Engine::Vec2 input, Engine::Vec2 output) {
    float t = 0;
    // An input range of zero width would divide by zero, so t stays 0 and the result is output.x.
    // Otherwise data 5 from (0, 10) onto (100, 200) gives t 0.5 and 150.
    if (input.x != input.y) {
        const float clamped = Tarn::Utilities::MathSugar::Clamp(data, input.x, input.y);
        t = Engine::Math::Clamp01((clamped - input.x) / (input.y - input.x));
    }
    return output.x + (output.y - output.x) * t;
}

Engine::Tweening::Tween KestrelSugar::KillTo0(Engine::Tweening::Tween t) {
    if (t.IsActive()) {
        // Rewinding must precede Kill, which ends the tween.
        t.Goto(0, true);
        t.Kill(false);
    }
    return {};
}

float KestrelSugar::AngleBetween360(Engine::Vec3 from, Engine::Vec3 to) {
    // Turning up onto right gives an Euler z of 270, hence 360 - 270 = 90.
    const Engine::Quat turn = Engine::Quat::Between(Engine::Vec3::Up(), to - from);
    return 360.0f - turn.Euler().z;
}

float KestrelSugar::AngleBetween360(const Engine::Transform* from, const Engine::Transform* to) {
    if (!Engine::IsAlive(from) || !Engine::IsAlive(to)) throw Engine::NullArgumentError("AngleBetween360");
    return AngleBetween360(from->position(), to->position());
}

}  // namespace Tarn
