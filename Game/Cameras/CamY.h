#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace Engine

class ConfigLevel;

// Turns the island's virtual camera about the vertical axis while the player drags, and once
// every boat is out eases its distance to the level's zoom, after which two fingers pinch it
// closer or farther (and, on a desktop, the mouse wheel does the same).
class CamY : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<CamY>& t);

    float sensitivityY = 0;       // degrees of yaw per unit of the "Horizontal" axis
    float sensitivityScroll = 0;  // camera distance per notch of the mouse wheel
    float maxZoom = 100;
    float minZoom = 20;
    // The virtual camera on this object: its framing body holds the distance that zooming changes.
    Engine::Ptr<Engine::VirtualCamera> vcam;
    float x = 0;  // yaw target, degrees
    float scrollX = 0;

    // On AllBoatSpawnedEvent: zooming starts with a 2 s ease to the level's zoomValue.
    void ReadyCam();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

private:
    static constexpr float kReadyTime = 2;
    static constexpr float kTurnRate = 5;  // fraction of the way per second of physics time

    void Turn();
    void Pinch();
    void Scroll();
    float ClampZoom(float distance) const;
    void SetDistance(float distance);

    Engine::Ptr<ConfigLevel> _configLevel;
    bool _start = false;
};
