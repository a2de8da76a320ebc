#pragma once
#include <unordered_map>
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Task.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class RenderTarget;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

class FXRenderTexture;
class FXRenderTextureParticle;
class FXRenderTextureType;

// A camera that draws particle effects into its target texture, shown by UI raw images above
// the game. On its first frame it takes over the effect images of the scene (inactive ones
// too) and the effect particles below it, switches them all off and writes how many effect
// kinds it plays. Each image of one of its own kinds shows its texture; images of kinds it does
// not play are left to the camera that does, so that several effects cameras can share a scene.
// Before its first frame a camera plays no kind.
class FXCamera : public Utilities::SmartScript {
public:
    // Content can call PlayRandom by name.
    static void Reflect(Engine::TypeBuilder<FXCamera>& t);

    void OnFirstFrame() override;

    bool HasType(const FXRenderTextureType* type) const;
    // Plays a random one of its kinds (an error when it has none).
    void PlayRandom();
    // Returns at once. Logs "Start", then restarts the kind's image and particle object, and
    // switches both off after the kind's lifetime unless the kind was played again meanwhile.
    // An unknown kind or a missing image or particle fails the task (its error reaches the log
    // as an unobserved task error) and switches nothing on.
    Engine::Task PlayFX(FXRenderTextureType* type);

    std::vector<Engine::Ptr<FXRenderTexture>> _textures;
    std::vector<Engine::Ptr<FXRenderTextureParticle>> _particles;
    std::unordered_map<Engine::Ptr<FXRenderTextureType>, float> _lastTimeUsages;  // game time of each kind's last start
    std::vector<Engine::Ptr<FXRenderTextureType>> _supportedTypes;

private:
    Engine::Ptr<Engine::RenderTarget> _texture;
};

}  // namespace Tarn
