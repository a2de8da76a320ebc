/*
 * Moves an object along surfaces under the pointer, in a drag that OnClickDown opens and OnClickUp
 * closes. Both are reachable by name, and OnFrame also closes the drag itself once the button is
 * no longer held. _isDragging lets the pair tolerate repeated calls, and a body's rotation is
 * locked when a drag opens so that physics does not turn the object while it follows.
 */
#include "Tarn/Utilities/DragByMouseOnSurface.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Camera.h"
#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Utilities/TarnInput.h"

namespace Tarn {

using Tarn::Utilities::TarnInput;

void DragByMouseOnSurface::Reflect(Engine::TypeBuilder<DragByMouseOnSurface>& t) {
    t.Field("_surface", &DragByMouseOnSurface::_surface, "layers the pointer ray may land on")
        .Field("_offset", &DragByMouseOnSurface::_offset, "metres added to the point where the ray meets the surface")
        .Field("_originalRotation", &DragByMouseOnSurface::_originalRotation, "world rotation in degrees (Euler) the object takes when a drag starts")
        .Field("canDrag", &DragByMouseOnSurface::canDrag, "the object follows the pointer; off stops it (a release still ends the drag)")
        .Method("OnClickDown", &DragByMouseOnSurface::OnClickDown)
        .Method("OnClickUp", &DragByMouseOnSurface::OnClickUp);
}

void DragByMouseOnSurface::OnFirstFrame() {
    _rb = Get<Engine::RigidBody>();
    _defaultLayer = sceneObject().layer();
}

void DragByMouseOnSurface::OnClickDown() {
    if (!canDrag || _isDragging) return;
    _isDragging = true;
    _reportedNoCamera = false;
    if (_rb) _rb->SetConstraints(_rb->constraints() | Engine::BodyLock::Rotation);
    transform().SetEulerAngles(_originalRotation);
}

void DragByMouseOnSurface::OnClickUp() {
    if (!_isDragging) return;
    _isDragging = false;
    if (_rb) _rb->SetConstraints(Engine::BodyLock::None);
}

void DragByMouseOnSurface::OnFrame() {
    // Testing for a button that is not held as well ends the drag even when the frame of the
    // release itself was not seen.
    if (TarnInput::IsMouseReleased() || !TarnInput::IsMousePressing()) OnClickUp();
    // Clearing canDrag in mid-drag only pauses the following: _isDragging stays set, so turning it
    // on again resumes while the button is held.
    if (!TarnInput::IsMousePressing() || !_isDragging || !canDrag) return;

    Engine::Camera* camera = Tarn::Utilities::CommonGameplayFacade::_mainCamera();
    if (!camera) {
        if (!_reportedNoCamera) {
            _reportedNoCamera = true;
            Engine::Log::Error("DragByMouseOnSurface on " + sceneObject().name() +
                               ": no main camera to cast the pointer ray from; the object stays put");
        }
        return;
    }
    const Engine::Ray ray = camera->RayFromScreen(TarnInput::MousePosition());
    // A ray that meets none of the layers leaves the object where it was.
    if (auto hit = Engine::Physics::CastRay(ray, kMaxRayDistance, _surface))
        transform().SetPosition(hit->point + _offset);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::DragByMouseOnSurface, Tarn::Utilities::SmartScript)
