#pragma once
#include "Engine/Core/Routine.h"
#include "Tarn/Cameras/Lifetimer.h"

namespace Tarn::Common {

// A lifetimer whose UI graphic (on the same object) stays as it is for `startFadeoutTime`
// seconds of game time from its first frame and then fades linearly to transparent, reaching
// it when the object is removed. Without a graphic it logs one error and only removes the
// object; with a lifetime of (0, 0) it neither removes nor fades.
class FadeoutLifetimer : public Lifetimer {
public:
    static void Reflect(Engine::TypeBuilder<FadeoutLifetimer>& t);

    float startFadeoutTime = 0.5f;  // seconds of game time

    void OnFirstFrame() override;

private:
    Engine::Routine Fadeout();
};

}  // namespace Tarn::Common
