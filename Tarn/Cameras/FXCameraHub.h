#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

class FXCamera;
class FXRenderTextureType;

// The scene's effects cameras: plays an effect kind on the first camera that has it.
class FXCameraHub : public Utilities::SmartScript {
public:
    // Collects every effects camera of the scene.
    void OnEnabled() override;
    // Raises Engine::Error "There is no camera which supports type: <name>" when none has it.
    void PlayFX(FXRenderTextureType* type);

    std::vector<Engine::Ptr<FXCamera>> _cameras;
};

}  // namespace Tarn
