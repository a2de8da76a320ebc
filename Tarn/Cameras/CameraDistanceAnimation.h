#pragma once
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Task.h"
#include "Engine/Tweening/Ease.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
class VirtualCamera;
}  // namespace Engine

namespace Tarn {

// Tweens the camera distance of the virtual camera on its object to `_to`, once, after waiting
// `_startDelay` seconds of game time from the first frame; a negative delay turns it off.
class CameraDistanceAnimation : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<CameraDistanceAnimation>& t);

    float _startDelay = 0;
    float _to = 0;
    float _duration = 0;
    Engine::Tweening::Ease _ease = Engine::Tweening::Ease::Linear;
    Engine::Ptr<Engine::VirtualCamera> _transposer;  // the camera whose framing body is driven

    // From the current distance to `_to` over `_duration` seconds.
    void Animate();

    void OnFirstFrame() override;

private:
    Engine::Task WaitAndAnimate();
};

}  // namespace Tarn
