#pragma once
#include <cstdint>

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"

namespace Engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Drags its object over the `_surface` layers with the pointer. Something authored (a pointer
// press on the object, say) calls OnClickDown; while the primary button stays held the object
// sits where the ray from the main camera through the pointer meets a surface, plus `_offset`.
// The release ends the drag.
class DragByMouseOnSurface : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<DragByMouseOnSurface>& t);

    static constexpr float kMaxRayDistance = 999;

    Engine::LayerMask _surface;
    Engine::Vec3 _offset;
    // Euler angles, degrees: the world rotation the object takes when a drag starts.
    Engine::Vec3 _originalRotation;
    // Cleared by code to stop the object following the pointer; a release still ends the drag.
    bool canDrag = true;

    bool IsDragging() const { return _isDragging; }

    void OnClickDown();
    void OnClickUp();

    void OnFirstFrame() override;
    void OnFrame() override;

    Engine::Ptr<Engine::RigidBody> _rb;
    int32_t _defaultLayer = 0;

private:
    bool _isDragging = false;
    // One complaint per drag about a missing camera, not one per frame.
    bool _reportedNoCamera = false;
};

}  // namespace Tarn
