#include "Tarn/Utilities/TarnTime.h"

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Core/Error.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Tweening/Tweening.h"

namespace Tarn::Utilities {

namespace {

// One ramp of the effect: the scale follows the tween on every update; `reachedEnd` tells a
// completed ramp from one whose tween was killed early.
Engine::Tweening::Tween Ramp(float from, float to, const std::shared_ptr<bool>& reachedEnd) {
    *reachedEnd = false;
    return Engine::Tweening::To([from] { return from; }, [](float value) { TarnTime::SetTimeScale(value); }, to,
                                TarnTime::SlowMoLerpDuration)
        .OnComplete([reachedEnd] { *reachedEnd = true; });
}

// One coroutine on purpose: the ramps are awaited as tweens, not as nested tasks.
Engine::Task SlowMoEffect() {
    auto reachedEnd = std::make_shared<bool>(false);
    co_await Ramp(1, TarnTime::SlowMoTimeScale, reachedEnd).Finished();
    if (!*reachedEnd) TarnTime::SetTimeScale(TarnTime::SlowMoTimeScale);
    co_await Engine::Delay(TarnTime::SlowMoDuration, true);
    co_await Ramp(TarnTime::SlowMoTimeScale, 1, reachedEnd).Finished();
    if (!*reachedEnd) TarnTime::SetTimeScale(1);
}

}  // namespace

float TarnTime::TimeScale() { return Engine::Time::Scale(); }

void TarnTime::SetTimeScale(float value) {
    if (!std::isfinite(value) || value < 0)
        throw Engine::ArgumentError("The time scale must be a finite number of at least 0, not " +
                                    Engine::Text::Number(value) + ".");
    const float step = value * FixedDeltaTimeFactor;
    // A step of 0 (scale 0, or one so small that the product underflows) is no step at all.
    if (step > 0) Engine::Time::SetPhysicsStep(step);
    Engine::Time::SetScale(value);
}

void TarnTime::SlowMo() { SlowMoEffect(); }

}  // namespace Tarn::Utilities
