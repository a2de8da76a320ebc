#pragma once
#include <vector>

#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Gameplay/ColliderType.h"

namespace Engine {
class Material;
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Turns the pre-cut fragments under `_debrisFolder` into flying debris. MakePieces prepares the
// fragments (bodies, colliders, material); Explode pushes them apart once and removes each after
// its own lifetime.
class SmartDebris : public Tarn::Utilities::SmartScript {
public:
    static void Reflect(Engine::TypeBuilder<SmartDebris>& t);

    Engine::Ptr<Engine::Transform> _debrisFolder;
    Engine::Ptr<Engine::Material> _debrisMaterial;
    bool _deattachParentForDebris = true;
    std::vector<Engine::Ptr<Engine::RigidBody>> cachedRbs;
    float _explosionForce = -1;  // 0 or less: no push
    float _explosionForceRadius = 1;
    float _upwardsModifier = 0;
    bool _explodeOnStart = false;
    ColliderType _colliderType = ColliderType::Box;
    float _colliderScaleFactor = 1;  // box edge or sphere radius
    float _debrisMassFactor = 1;     // the fragments' mass when above 0
    Engine::Vec2 _debrisLifetime{2, 3};  // seconds of game time
    bool _isExploded = false;

    // Detaches the cached bodies (keeping their world placement) when `_deattachParentForDebris`
    // is set, then explodes at the world origin when `_explodeOnStart` is set.
    void OnFirstFrame() override;

    // Once only (later calls do nothing): collects the bodies under the folder when none are
    // cached, pushes them away from `explosiveForcePosition` when `_explosionForce` > 0, and
    // removes each fragment after a lifetime uniform in `_debrisLifetime`. Without cached
    // bodies and without a folder it logs one error and still counts as exploded.
    void Explode(Engine::Vec3 explosiveForcePosition = {0, 0, 0});

    // The authoring step: every direct child of the folder gets a dynamic body with gravity (and
    // the mass factor as mass), its old collider removed at once, a new collider by
    // `_colliderType`, shadows off and `_debrisMaterial`; "Make one!" is logged per child.
    // Fails with "Attach debris folder!" without a folder.
    void MakePieces();

private:
    void CollectBodies(Engine::Transform& folder);
};

}  // namespace Tarn
