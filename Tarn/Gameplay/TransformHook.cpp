/*
 * Setting a target and following it are separate steps. Target stores the handle, notes that there
 * was one, and may detach the follower and measure its offset; OnFirstFrame runs it for the
 * authored field. Follow uses that state at the moment `_updateType` picks, builds a goal axis by
 * axis and moves there directly or through the spring, whose velocity `_followVelocity` carries
 * from one call to the next.
 */
#include "Tarn/Gameplay/TransformHook.h"

#include <cmath>

#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"

namespace Tarn::Common {

void TransformHook::Reflect(Engine::TypeBuilder<TransformHook>& t) {
    t.Field("target", &TransformHook::target, "the object to follow")
        .Field("followSmoothness", &TransformHook::followSmoothness, "smoothing time in seconds; a negative value follows exactly")
        .Field("hookRotation", &TransformHook::hookRotation, "also copy the target's rotation")
        .Field("deattachParentOnStart", &TransformHook::deattachParentOnStart, "detach the follower from its parent when a target is set")
        .Field("useInitialSwift", &TransformHook::useInitialSwift, "keep the offset between follower and target that exists when the target is set; otherwise follow the target's centre")
        .Field("destroyOnParentNull", &TransformHook::destroyOnParentNull, "destroy the follower once the target is gone")
        .Field("_isEditor", &TransformHook::_isEditor, "authoring preview of the follow; no effect while playing")
        .Field("_followAxes", &TransformHook::_followAxes, "per axis: 1 follows, any other value (0 by convention) keeps the follower's own coordinate")
        .Field("_updateType", &TransformHook::_updateType, "when the follow runs");
}

void TransformHook::Target(Engine::Transform* value) {
    if (!Engine::IsAlive(value)) return;
    target = value;
    _hadTarget = true;
    Engine::Transform& self = transform();
    if (deattachParentOnStart) self.SetParent(nullptr, true);
    // With the follower at (5, 2, 0) and the target at (3, 0, 0) the offset is (2, 2, 0); a target
    // moved to (10, 0, 0) then gives the goal (12, 2, 0).
    if (useInitialSwift) _initialSwift = self.position() - value->position();
}

void TransformHook::OnFirstFrame() { Target(target.Get()); }

void TransformHook::Follow() {
    const Engine::Transform* followed = target.Get();
    if (!followed) {
        // An empty handle means a lost target only if Target accepted one before. The pending
        // check avoids asking for destruction a second time.
        if (_hadTarget && destroyOnParentNull && !sceneObject().IsDestroyPending()) Engine::Destroy(&sceneObject());
        return;
    }
    Engine::Transform& self = transform();
    const Engine::Vec3 own = self.position();
    const Engine::Vec3 at = followed->position();
    // A switch, not a weight: 0.5 is farther than 0.01 from 1, so that axis doesn't follow at all.
    const auto follows = [](float axis) { return std::fabs(axis - 1.0f) <= 0.01f; };
    // An axis that is off gets the follower's own coordinate as its goal, so the target doesn't
    // pull on it.
    const Engine::Vec3 desired{follows(_followAxes.x) ? at.x + _initialSwift.x : own.x,
                               follows(_followAxes.y) ? at.y + _initialSwift.y : own.y,
                               follows(_followAxes.z) ? at.z + _initialSwift.z : own.z};
    if (followSmoothness >= 0)
        self.SetPosition(Engine::Math::DampTowards(own, desired, _followVelocity, followSmoothness,
                                                   Engine::Math::Infinity, Engine::Time::Delta()));
    else
        self.SetPosition(desired);
    if (hookRotation) self.SetRotation(followed->rotation());
}

}  // namespace Tarn::Common

ENGINE_REGISTER(Tarn::Common::TransformHook, Engine::Component)
