#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Gameplay/UpdateType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Makes its object follow a target transform: at once, or smoothed by a critically damped
// spring (the engine's DampTowards, smoothing time `followSmoothness`; 0 follows at once up to
// the engine's shortest smoothing time), on the axes of `_followAxes`, at the moment
// `_updateType` chooses (nothing while disabled). A follower whose target was set and has been
// destroyed since removes its own object on its next follow when `destroyOnParentNull` is set; a
// follower that never had a target does neither.
class TransformHook : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TransformHook>& t);

    Engine::Ptr<Engine::Transform> target;  // authored; becomes the target on the first frame
    float followSmoothness = -1;            // seconds; negative follows exactly
    bool hookRotation = false;
    bool deattachParentOnStart = true;
    bool useInitialSwift = true;
    bool destroyOnParentNull = true;
    bool _isEditor = false;  // the editor's preview; no effect at run time
    Engine::Vec3 _followAxes{1, 1, 1};  // 1 (within 0.01) follows; any other value keeps the own coordinate
    UpdateType _updateType = UpdateType::PerFrame;
    Engine::Vec3 _initialSwift;
    Engine::Vec3 _followVelocity;

    Engine::Transform* Target() const { return target.Get(); }
    // An empty (or destroyed) value does nothing. Otherwise it becomes the target; with
    // `deattachParentOnStart` the follower leaves its parent, keeping its world placement; with
    // `useInitialSwift` the offset follower − target is kept from now on.
    void Target(Engine::Transform* value);
    // A target is set and still exists.
    bool HasTarget() const { return target.Get() != nullptr; }

    // Sets the authored target (subclasses may choose another after it).
    void OnFirstFrame() override;
    // The follow at the chosen moment. Inline, so that the engine's direct callers of this type
    // skip a call for the two moments a hook does not use.
    void OnFrame() override {
        if (_updateType == UpdateType::PerFrame) Follow();
    }
    void OnPhysicsStep() override {
        if (_updateType == UpdateType::PerPhysicsStep) Follow();
    }
    void OnLateFrame() override {
        if (_updateType == UpdateType::AfterFrame) Follow();
    }

private:
    void Follow();

    bool _hadTarget = false;
};

}  // namespace Tarn::Common
