#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace Engine

namespace Tarn {

// Keeps its object's forward axis pointing at the scene's first camera (found on the first
// frame). Exactly at the camera's position the rotation is kept.
class FaceToCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<FaceToCamera>& t);

    Engine::Ptr<Engine::Camera> _mainCamera;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace Tarn
