/*
 * Moves the real camera to the pose of the winning virtual camera, cutting or blending when the
 * winner changes. Step asks the camera system for the winner, computes the pose for this frame and
 * hands it to Apply. _output holds the pose last shown and _from a copy of it taken at the switch,
 * so a blend starts from wherever the view was.
 */
#include "Engine/Cameras/CameraDirector.h"

#include <algorithm>

#include "Engine/Cameras/CameraSystem.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

namespace {
[[maybe_unused]] const bool enumsRegistered = [] {
    RegisterEnum<CameraBlendStyle>({{"Cut", 0}, {"Linear", 1}, {"EaseInOut", 2}});
    return true;
}();
}  // namespace

ENGINE_REGISTER(CameraDirector, Component)

void CameraDirector::Reflect(TypeBuilder<CameraDirector>& type) {
    type.Field("blendTime", &CameraDirector::_blendTime, "seconds of the blend when another virtual camera takes over; 0 cuts")
        .Field("blendStyle", &CameraDirector::_blendStyle, "Cut jumps at once; Linear or EaseInOut blend over blendTime")
        .Field("ignoreTimeScale", &CameraDirector::_ignoreTimeScale, "blend in real time instead of game time");
}

VirtualCamera* CameraDirector::liveCamera() const { return _live.Get(); }

// Frame times summed in floats fall a hair short of the blend time; a hair counts as done.
bool CameraDirector::IsBlending() const { return _blendDuration > 0 && _blendElapsed + 1e-4f < _blendDuration; }

float CameraDirector::blendProgress() const {
    return IsBlending() ? Math::Clamp01(_blendElapsed / _blendDuration) : 1.0f;
}

void CameraDirector::Step() {
    VirtualCamera* best = CameraSystem::Get().Highest();
    if (!best) return;  // nothing to show: the camera stays where it is
    if (best != _live.Get()) {
        if (_hasOutput && _blendStyle != CameraBlendStyle::Cut && _blendTime > 0) {
            // _output may itself be halfway through a blend, so a switch in mid-blend starts from
            // the mixed pose without a jump. The duration is copied too, so a later change of
            // blendTime leaves this blend alone.
            _from = _output;
            _blendDuration = _blendTime;
        } else {
            _blendDuration = 0;
        }
        _blendElapsed = 0;
        _live = best;
    } else if (IsBlending()) {
        // Not reached on the frame of the switch, so a blend begins at exactly t = 0.
        _blendElapsed += _ignoreTimeScale ? Time::RealDelta() : Time::Delta();
    }
    CameraState target = best->State();
    if (IsBlending()) {
        float t = _blendElapsed / _blendDuration;
        // Eases at both ends: 0.25 becomes 0.0625 * 2.5 = 0.156.
        if (_blendStyle == CameraBlendStyle::EaseInOut) t = t * t * (3 - 2 * t);
        _output = CameraState::Lerp(_from, target, t);
    } else {
        _output = target;
    }
    _hasOutput = true;
    Apply(_output);
}

void CameraDirector::Apply(const CameraState& s) {
    transform().SetPositionAndRotation(s.position, s.rotation);
    // Without a lens the camera keeps the one it had, even one set for an earlier virtual camera.
    if (!s.hasLens) return;
    if (Camera* cam = Get<Camera>()) {
        cam->SetFieldOfView(s.fieldOfView);
        cam->SetOrthographicSize(s.orthographicSize);
    }
}

void CameraDirector::OnEnabled() {
    auto& list = CameraSystem::Get()._directors;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CameraDirector::OnDisabled() {
    if (CameraSystem* sys = CameraSystem::Find()) std::erase(sys->_directors, this);
}

}  // namespace Engine
