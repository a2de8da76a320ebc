/*
 * Describes the fields of the three tween presets to the reflection system, each with the hint
 * text that explains its unit or effect. Punch and shake extend the plain preset with their own
 * settings.
 */
#include "Tarn/Animations/TweenData.h"

namespace Tarn::Animations {

void TweenData::Reflect(Engine::RecordBuilder<TweenData>& r) {
    r.Field("duration", &TweenData::duration, "seconds").Field("amplitude", &TweenData::amplitude, "strength of the move").Field("ease", &TweenData::ease, "ease curve");
}

// Lists the inherited duration, amplitude and ease itself instead of calling TweenData::Reflect,
// so a field added to the base has to be added here and in ShakeData too.
void PunchData::Reflect(Engine::RecordBuilder<PunchData>& r) {
    r.Field("duration", &PunchData::duration, "seconds")
        .Field("amplitude", &PunchData::amplitude, "strength of the move")
        .Field("ease", &PunchData::ease, "ease curve")
        .Field("vibrato", &PunchData::vibrato, "number of swings")
        .Field("elasticity", &PunchData::elasticity, "how far the swings go back past the start (0 to 1)");
}

void ShakeData::Reflect(Engine::RecordBuilder<ShakeData>& r) {
    r.Field("duration", &ShakeData::duration, "seconds")
        .Field("amplitude", &ShakeData::amplitude, "strength of the move")
        .Field("ease", &ShakeData::ease, "ease curve")
        .Field("vibrato", &ShakeData::vibrato, "number of swings")
        .Field("randomness", &ShakeData::randomness, "degrees of random direction change per swing");
}

}  // namespace Tarn::Animations
