#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
class UiImage;
}  // namespace Engine

namespace Tarn::UI {

// Drives an image's fill amount towards the value a concrete bar computes every frame: at once
// with a negative _lerp, else closing that fraction (at most all) of the distance per frame.
class FillBarBase : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FillBarBase>& t);

    Engine::Ptr<Engine::UiImage> _image;
    float _lerp = -1;
    float _desired = 0;

    void OnFrame() override;

protected:
    // The target fill in [0, 1].
    virtual float Calculate() = 0;
};

}  // namespace Tarn::UI
