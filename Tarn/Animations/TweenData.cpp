/*
 * Lists the fields of the three tween presets for the engine's reflection, each under its member's
 * name. The punch and shake versions name the inherited duration, amplitude and ease themselves,
 * because they don't call the base's Reflect. A field added to TweenData therefore needs an entry
 * in all three functions.
 */
#include "Tarn/Animations/TweenData.h"

namespace Tarn::Animations {

void TweenData::Reflect(Engine::RecordBuilder<TweenData>& r) {
    r.Field("duration", &TweenData::duration).Field("amplitude", &TweenData::amplitude).Field("ease", &TweenData::ease);
}

void PunchData::Reflect(Engine::RecordBuilder<PunchData>& r) {
    r.Field("duration", &PunchData::duration)
        .Field("amplitude", &PunchData::amplitude)
        .Field("ease", &PunchData::ease)
        .Field("vibrato", &PunchData::vibrato)
        .Field("elasticity", &PunchData::elasticity);
}

void ShakeData::Reflect(Engine::RecordBuilder<ShakeData>& r) {
    r.Field("duration", &ShakeData::duration)
        .Field("amplitude", &ShakeData::amplitude)
        .Field("ease", &ShakeData::ease)
        .Field("vibrato", &ShakeData::vibrato)
        .Field("randomness", &ShakeData::randomness);
}

}  // namespace Tarn::Animations
