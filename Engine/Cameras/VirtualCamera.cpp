/*
 * Computes the pose and lens that a virtual camera asks for. Enabling puts it in the camera
 * system's list and disabling takes it out; Advance moves the noise clock and State reads it.
 * State changes nothing itself, so asking twice between two updates gives the same pose. It
 * settles the position first, then the view direction from that position, and lays the noise over
 * both.
 */
#include "Engine/Cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Cameras/CameraSystem.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"

namespace Engine {

namespace {
// Three octaves of sines per channel with unrelated frequencies and phases: smooth, never
// repeating visibly, the same on every run, within [-1, 1].
float Wobble(double t, int channel) {
    static constexpr double kFreq[3] = {1.0, 2.137, 4.271};
    // One row per channel, so channel must be 0 to 5. State uses 0 to 2 for turns and 3 to 5 for
    // shifts; the different phases keep them from moving in step.
    static constexpr double kPhase[6][3] = {{0.0, 1.3, 2.9}, {0.7, 2.2, 4.1}, {1.9, 0.4, 3.3},
                                            {2.6, 3.8, 0.9}, {3.4, 5.1, 1.7}, {4.8, 0.2, 5.6}};
    constexpr double tau = 6.283185307179586;
    double v = std::sin(t * tau * kFreq[0] + kPhase[channel][0]) +
               0.5 * std::sin(t * tau * kFreq[1] + kPhase[channel][1]) +
               0.25 * std::sin(t * tau * kFreq[2] + kPhase[channel][2]);
    // 1.75 is 1 + 0.5 + 0.25, a bound on the sum of the three sines.
    return float(v / 1.75);
}
}  // namespace

void FramingBody::Reflect(RecordBuilder<FramingBody>& record) {
    record.Field("cameraDistance", &FramingBody::cameraDistance, "metres the camera sits behind the follow target along the virtual camera's forward axis")
        .Field("trackedObjectOffset", &FramingBody::trackedObjectOffset, "metres added to the follow target's position before the distance is applied");
}

void CameraNoise::Reflect(RecordBuilder<CameraNoise>& record) {
    record.Field("amplitudeGain", &CameraNoise::amplitudeGain, "scale of the wobble (0: the camera keeps still)")
        .Field("frequencyGain", &CameraNoise::frequencyGain, "speed factor of the wobble (1: frequency as authored)")
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude, "largest turn about each axis at gain 1, degrees")
        .Field("positionAmplitude", &CameraNoise::positionAmplitude, "largest shift along the camera's own axes at gain 1, metres")
        .Field("frequency", &CameraNoise::frequency, "cycles per second at gain 1");
}

ENGINE_REGISTER(VirtualCamera, Component)

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    type.Field("priority", &VirtualCamera::_priority, "the live virtual camera of highest priority is shown (on a tie, the one that came alive last)")
        .Field("follow", &VirtualCamera::_follow, "target the camera keeps its distance behind (empty: the camera sits at this object)")
        .Field("lookAt", &VirtualCamera::_lookAt, "target the view turns towards (empty: keeps this object's rotation)")
        .Field("body", &VirtualCamera::_body, "framing of the follow target")
        .Field("noise", &VirtualCamera::_noise, "wobble added to the camera's pose")
        .Field("overrideLens", &VirtualCamera::_overrideLens, "also set the real camera's field of view and orthographic size")
        .Field("fieldOfView", &VirtualCamera::_fieldOfView, "vertical field of view in degrees, used with overrideLens")
        .Field("orthographicSize", &VirtualCamera::_orthographicSize, "half the view's height in metres for an orthographic camera, used with overrideLens");
}

Transform* VirtualCamera::follow() const { return _follow.Get(); }
void VirtualCamera::SetFollow(Transform* t) { _follow = t; }
Transform* VirtualCamera::lookAt() const { return _lookAt.Get(); }
void VirtualCamera::SetLookAt(Transform* t) { _lookAt = t; }

// Adds up cycles instead of multiplying the total time by the frequency, so a new gain alters the
// speed from here on without a jump in the wobble. At frequency 2 and gain 1.5, half a second adds
// 1.5.
void VirtualCamera::Advance(float dt) {
    _noiseTime += double(dt) * double(_noise.frequency) * double(_noise.frequencyGain);
}

CameraState VirtualCamera::State() const {
    const Transform& t = transform();
    CameraState s;
    s.rotation = t.rotation();
    s.position = t.position();
    // Steps back along the object's own forward axis, not the look-at direction, which isn't
    // worked out yet. With forward (0, 0, 1), distance 10, no offset and a target at (0, 1, 0),
    // the camera sits at (0, 1, -10).
    if (const Transform* target = _follow.Get())
        s.position = target->position() + _body.trackedObjectOffset - t.forward() * _body.cameraDistance;
    if (const Transform* target = _lookAt.Get()) {
        Vec3 dir = target->position() - s.position;
        // Within 0.00001 m of the target there is no usable direction, so the object's own
        // rotation stays.
        if (dir.SqrLength() > 1e-10f) s.rotation = Quat::Looking(dir, Vec3::Up());
    }
    if (_noise.amplitudeGain != 0) {
        float g = _noise.amplitudeGain;
        Vec3 r = Vec3::Scale(_noise.rotationAmplitude,
                             {Wobble(_noiseTime, 0), Wobble(_noiseTime, 1), Wobble(_noiseTime, 2)}) * g;
        Vec3 p = Vec3::Scale(_noise.positionAmplitude,
                             {Wobble(_noiseTime, 3), Wobble(_noiseTime, 4), Wobble(_noiseTime, 5)}) * g;
        // Uses the rotation before its wobble is added; after the next line, the turn noise would
        // bend the shift as well.
        s.position += s.rotation * p;
        // Multiplied on the right, so the turn is about the camera's own axes.
        s.rotation = s.rotation * Quat::FromEuler(r);
    }
    s.hasLens = _overrideLens;
    s.fieldOfView = _fieldOfView;
    s.orthographicSize = _orthographicSize;
    return s;
}

void VirtualCamera::OnEnabled() {
    CameraSystem& sys = CameraSystem::Get();
    // Taken anew at each enabling, so a camera switched off and on again counts as the latest and
    // wins a tie.
    _activation = ++sys._activations;
    if (std::find(sys._cameras.begin(), sys._cameras.end(), this) == sys._cameras.end()) sys._cameras.push_back(this);
}

void VirtualCamera::OnDisabled() {
    if (CameraSystem* sys = CameraSystem::Find()) std::erase(sys->_cameras, this);
}

}  // namespace Engine
