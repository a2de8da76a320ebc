#pragma once
#include <cstdint>

#include "Engine/Cameras/CameraState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

namespace Engine {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
class Transform;

// The framing body: with a follow target, the camera sits `cameraDistance` behind the target
// (plus the offset) along the virtual camera's own forward axis, so turning the virtual
// camera's object orbits the view around the target.
struct FramingBody {
    float cameraDistance = 10;
    Vec3 trackedObjectOffset;
    static void Reflect(RecordBuilder<FramingBody>& record);
};

// The noise stage: a smooth, repeatable wobble of the camera's rotation (degrees) and position
// (its own axes), scaled by the amplitude gain and sped up by the frequency gain. A zero
// amplitude gain, the default, keeps the camera still.
struct CameraNoise {
    float amplitudeGain = 0;
    float frequencyGain = 1;
    Vec3 rotationAmplitude{1, 1, 0.5f};
    Vec3 positionAmplitude;
    float frequency = 1;  // cycles per second at gain 1
    static void Reflect(RecordBuilder<CameraNoise>& record);
};

// A camera setup that the real camera's CameraDirector can show: the live virtual camera of
// highest priority wins (on a tie, the one that came alive last). Its own transform is the rig:
// without a follow target it is the camera pose; a look-at target turns the view towards it.
class VirtualCamera final : public Component {
public:
    static void Reflect(TypeBuilder<VirtualCamera>& type);

    int priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }
    Transform* follow() const;
    void SetFollow(Transform* t);
    Transform* lookAt() const;
    void SetLookAt(Transform* t);

    FramingBody& body() { return _body; }
    const FramingBody& body() const { return _body; }
    CameraNoise& noise() { return _noise; }
    const CameraNoise& noise() const { return _noise; }

    // With the lens override on, the director also sets the camera's field of view and size.
    bool overrideLens() const { return _overrideLens; }
    void SetOverrideLens(bool on) { _overrideLens = on; }
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    bool IsLive() const { return IsActiveAndEnabled(); }
    // The pose and lens for the current frame (noise at the current noise time).
    CameraState State() const;
    // Moves the noise on by dt seconds (the camera system does this once a frame).
    void Advance(float dt);
    uint64_t activationOrder() const { return _activation; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    int _priority = 10;
    Ptr<Transform> _follow;
    Ptr<Transform> _lookAt;
    FramingBody _body;
    CameraNoise _noise;
    bool _overrideLens = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;

    double _noiseTime = 0;
    uint64_t _activation = 0;
};

}  // namespace Engine
