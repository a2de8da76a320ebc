#pragma once
#include "Tarn/Core/SingletonData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// One kind of screen effect played by an effects camera. The asset itself is the kind's
// identity: effect images and particle objects name the asset they belong to.
class FXRenderTextureType : public Utilities::SingletonData<FXRenderTextureType> {
public:
    static void Reflect(Engine::TypeBuilder<FXRenderTextureType>& t);

    float lifetime = 0;  // seconds of game time an effect of this kind stays visible
};

}  // namespace Tarn
