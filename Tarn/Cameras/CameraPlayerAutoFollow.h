#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Cameras {

// Points the virtual camera on its object at the scene's player on the first frame: as its
// follow target, its look-at target, or both.
class CameraPlayerAutoFollow : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CameraPlayerAutoFollow>& t);

    bool _follow = false;
    bool _lookAt = false;

    // Without a virtual camera (one error) or a player nothing changes; an unset flag leaves
    // that target as it was.
    void UpdateCameraTarget();

    void OnFirstFrame() override { UpdateCameraTarget(); }

private:
    bool _reportedMissing = false;
};

}  // namespace Tarn::Cameras
