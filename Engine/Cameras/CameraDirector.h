#pragma once
#include "Engine/Cameras/CameraState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {

template <class T>
class TypeBuilder;
class VirtualCamera;

enum class CameraBlendStyle { Cut, Linear, EaseInOut };

// Sits on the real camera and shows the live virtual camera of highest priority: each frame,
// just before drawing, it moves its object (and sets the lens of the camera on it when the
// virtual camera overrides the lens). When another virtual camera wins it blends from the pose
// shown at that moment to the new camera over blendTime (game time, or real time with
// ignoreTimeScale); the first camera it ever shows is cut to.
class CameraDirector final : public Component {
public:
    static void Reflect(TypeBuilder<CameraDirector>& type);

    float blendTime() const { return _blendTime; }
    void SetBlendTime(float seconds) { _blendTime = seconds; }
    CameraBlendStyle blendStyle() const { return _blendStyle; }
    void SetBlendStyle(CameraBlendStyle s) { _blendStyle = s; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }

    VirtualCamera* liveCamera() const;
    bool IsBlending() const;
    // 0 at the switch, 1 once the blend is over (1 when not blending).
    float blendProgress() const;
    const CameraState& output() const { return _output; }

    // One update of the director (the camera system runs it once a frame).
    void Step();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Apply(const CameraState& s);

    float _blendTime = 2;
    CameraBlendStyle _blendStyle = CameraBlendStyle::EaseInOut;
    bool _ignoreTimeScale = false;

    Ptr<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;
    CameraState _from;
    float _blendElapsed = 0;
    float _blendDuration = 0;
};

}  // namespace Engine
