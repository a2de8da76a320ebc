#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Cameras {

// On the first frame, becomes a child of the scene's first camera, placed at the camera itself
// or at the offset `swift` in the camera's space.
class AttachSelfToCameraOnStart : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<AttachSelfToCameraOnStart>& t);

    bool _isZeroLocalPosition = true;
    Engine::Vec3 swift;  // the local position when _isZeroLocalPosition is off

    void OnFirstFrame() override;
};

}  // namespace Tarn::Cameras
