#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Tarn/Cameras/ShakeProfile.h"

namespace Engine {
template <class T>
class TypeBuilder;
class VirtualCamera;
struct CameraNoise;
}  // namespace Engine

namespace Tarn::Cameras {

// Shakes the virtual camera on its object through the camera's noise stage: a profile starts
// after its delay at full intensity and fades linearly to exactly 0. A new profile takes over at
// once, so a running fade goes on with its values until the new one starts after its own delay;
// an earlier scheduled start is not cancelled and also plays the latest profile.
class CameraShaker : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CameraShaker>& t);

    Engine::Ptr<Engine::VirtualCamera> _vcam;         // looked up on the first Shake
    Engine::Ptr<Engine::VirtualCamera> _cameraNoise;  // the camera whose noise stage is driven
    Engine::Ptr<ShakeProfile> _shakeProfile;
    float _shakeTimer = 0;

    // An empty profile only looks the camera up.
    void Shake(ShakeProfile* profile);
    // Called by name after the profile's delay: the noise at full intensity, the fade restarted.
    void ShakeUsingProfile();

    void OnFrame() override;

private:
    Engine::CameraNoise* Noise() const;

    // A started profile whose time is 0 or less still owes the frame that ends it.
    bool _endPending = false;
    bool _reportedMissing = false;
};

}  // namespace Tarn::Cameras
