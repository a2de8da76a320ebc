#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vec3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Slides the merge camera sideways towards each freshly merged unit and, a second later, back.
// Moves are never cancelled: each merge starts its own move and schedules its own return, so
// quick merges overlap and the latest move wins while it runs.
class ZoomCamera : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ZoomCamera>& t);

    bool isOn = false;
    Engine::Vec3 zoomPosition;  // where a merge moves the camera; its x follows each merged unit

    // The merge board's call after every merge, with the new unit's world position.
    void MergeZoom(Engine::Vec3 unitPos);
    // Scheduled by name one second after each merge.
    void BackZoom();
    // Where every return goes from now on (the merge board's framing moves it with the screen).
    void SetRestPosition(Engine::Vec3 position) { _startPos = position; }

    void OnFirstFrame() override;

private:
    Engine::Vec3 _startPos;  // world position on the first frame: where every return goes

    static constexpr float kMoveTime = 0.5f;
    static constexpr float kReturnDelay = 1.0f;
};
