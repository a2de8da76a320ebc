#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Application.h"

namespace Engine {

class CameraDirector;
class VirtualCamera;

// The virtual camera module of an application: the live virtual cameras and directors, updated
// once a frame after everything else has moved (just before drawing).
class CameraSystem : public EngineModule {
public:
    CameraSystem();
    ~CameraSystem() override;
    static CameraSystem& Get();
    static CameraSystem* Find();

    const std::vector<VirtualCamera*>& virtualCameras() const { return _cameras; }
    // The live virtual camera of highest priority (the latest to come alive on a tie), or null.
    VirtualCamera* Highest() const;

    void Update();

private:
    friend class VirtualCamera;
    friend class CameraDirector;
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraDirector*> _directors;
    uint64_t _activations = 0;
    int _hook = 0;
};

}  // namespace Engine
