#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class RenderTarget;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

class FXRenderTextureType;

// A UI raw image that shows what an effects camera draws for one effect kind.
class FXRenderTexture : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<FXRenderTexture>& t);

    Engine::Ptr<FXRenderTextureType> type;

    // Shows the texture in the raw image on the same object (nothing without one).
    void RenderTexture(Engine::RenderTarget* texture) const;
};

}  // namespace Tarn
