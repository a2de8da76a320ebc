#pragma once
#include "Engine/Core/Ptr.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

class FXRenderTextureType;

// Marks the particle effect object, under an effects camera, that plays one effect kind.
class FXRenderTextureParticle : public Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<FXRenderTextureParticle>& t);

    Engine::Ptr<FXRenderTextureType> type;
};

}  // namespace Tarn
