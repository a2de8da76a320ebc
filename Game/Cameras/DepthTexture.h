#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

// Makes the camera on this object render a depth texture, for shaders that read scene depth.
class DepthTexture : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DepthTexture>& t);

    Engine::Ptr<Engine::Camera> cam;

    void OnFirstFrame() override;
};
