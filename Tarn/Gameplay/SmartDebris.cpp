/*
 * Prepares pre-cut fragments as physics pieces and later blows them apart. MakePieces equips each
 * direct child of the debris folder with a body and a collider, then stores the bodies in
 * cachedRbs. At run time the first frame may detach those bodies from their parent and may set off
 * the explosion. Explode works once: it pushes each cached body and schedules its object's
 * destruction, filling the cache from the folder first if it is empty.
 */
#include "Tarn/Gameplay/SmartDebris.h"

#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn {

void SmartDebris::Reflect(Engine::TypeBuilder<SmartDebris>& t) {
    t.Field("_debrisFolder", &SmartDebris::_debrisFolder, "parent of the pre-cut fragments")
        .Field("_debrisMaterial", &SmartDebris::_debrisMaterial, "material given to every fragment when preparing")
        .Field("_deattachParentForDebris", &SmartDebris::_deattachParentForDebris, "detach the fragments from their parent on the first frame")
        .Field("cachedRbs", &SmartDebris::cachedRbs, "the fragments' bodies")
        .Field("_explosionForce", &SmartDebris::_explosionForce, "explosion strength; 0 or less means no push")
        .Field("_explosionForceRadius", &SmartDebris::_explosionForceRadius, "reach of the push in metres; it falls to nothing there (0: no falloff)")
        .Field("_upwardsModifier", &SmartDebris::_upwardsModifier, "metres below the centre the push direction is taken from; larger values lift the fragments more")
        .Field("_explodeOnStart", &SmartDebris::_explodeOnStart, "explode on the first frame")
        .Field("_colliderType", &SmartDebris::_colliderType, "collider given to each fragment when preparing")
        .Field("_colliderScaleFactor", &SmartDebris::_colliderScaleFactor, "size of each fragment's collider, metres: the box's edge or the sphere's radius")
        .Field("_debrisMassFactor", &SmartDebris::_debrisMassFactor, "mass given to each fragment when preparing (when above 0)")
        .Field("_debrisLifetime", &SmartDebris::_debrisLifetime, "(shortest, longest) seconds of game time a fragment lasts after the explosion")
        .Field("_isExploded", &SmartDebris::_isExploded, "set by the first explosion")
        .Method("MakePieces", &SmartDebris::MakePieces);
}

// Detaching goes through cachedRbs, so with an empty cache no fragment is detached here. It comes
// before the explosion, which may itself fill the cache.
void SmartDebris::OnFirstFrame() {
    if (_deattachParentForDebris)
        for (auto& body : cachedRbs)
            if (Engine::RigidBody* b = body.Get()) b->transform().SetParent(nullptr, true);
    if (_explodeOnStart) Explode({0, 0, 0});
}

// Replaces the cache instead of adding to it, so repeated calls leave no duplicates.
void SmartDebris::CollectBodies(Engine::Transform& folder) {
    cachedRbs.clear();
    for (Engine::RigidBody* body : folder.sceneObject().FindAllInChildren<Engine::RigidBody>(true))
        cachedRbs.emplace_back(body);
}

void SmartDebris::Explode(Engine::Vec3 explosiveForcePosition) {
    if (_isExploded) return;
    // Set before the bodies are looked for, so a call that finds neither bodies nor folder also
    // uses up the one explosion.
    _isExploded = true;
    // Only an empty list is filled from the folder; a list whose bodies have since been destroyed
    // is kept, and its dead entries are skipped below.
    if (cachedRbs.empty()) {
        Engine::Transform* folder = _debrisFolder.Get();
        if (!folder) {
            Engine::Log::Error("SmartDebris on " + sceneObject().name() + " has no cached bodies and no debris folder");
            return;
        }
        CollectBodies(*folder);
    }
    for (auto& ptr : cachedRbs) {
        Engine::RigidBody* body = ptr.Get();
        if (!body) continue;
        if (_explosionForce > 0)
            body->AddExplosion(_explosionForce, explosiveForcePosition, _explosionForceRadius, _upwardsModifier);
        // Runs even when there is no push. The delay is drawn per fragment, so with a lifetime of
        // (2, 5) the pieces vanish at different moments between 2 and 5 seconds.
        Engine::Destroy(&body->sceneObject(), Tarn::Utilities::TarnMath::RandomFloat(_debrisLifetime));
    }
}

// Can be run again on the same folder: existing bodies are reused and the collider found on each
// piece is replaced. A missing folder throws before any piece is touched.
void SmartDebris::MakePieces() {
    Engine::Transform* folder = _debrisFolder.Get();
    if (!folder) throw Engine::InvalidOperationError("Attach debris folder!");
    // A copy: removing and adding components must not disturb the walk.
    const std::vector<Engine::Transform*> children = folder->children();
    for (Engine::Transform* child : children) {
        Engine::SceneObject& piece = child->sceneObject();
        Engine::RigidBody* body = piece.Get<Engine::RigidBody>();
        if (!body) body = piece.Add<Engine::RigidBody>();
        body->SetKinematic(false);
        body->SetUseGravity(true);
        // The value is used as the mass itself, the same for every piece and not scaled by its
        // size; at 0 or less the body keeps the mass it has.
        if (_debrisMassFactor > 0) body->SetMass(_debrisMassFactor);
        // Destroyed at once, not at a later point, so the old shape is gone before the new
        // collider is added.
        if (Engine::Collider* old = piece.Get<Engine::Collider>()) Engine::DestroyNow(old);
        Engine::Log::Info("Make one!");
        Engine::MeshView* view = piece.Get<Engine::MeshView>();
        auto* collider = piece.Add<Engine::Collider>();
        switch (_colliderType) {
            case ColliderType::Box:
                collider->MakeBox({_colliderScaleFactor, _colliderScaleFactor, _colliderScaleFactor});
                break;
            case ColliderType::Sphere:
                collider->MakeSphere(_colliderScaleFactor);
                break;
            case ColliderType::Mesh:
                // A convex shape is built from the piece's own mesh. A piece without a mesh view
                // logs an error, and the walk goes on with the others.
                if (view)
                    collider->MakeConvex(view->meshData());
                else
                    Engine::Log::Error("SmartDebris: fragment " + piece.name() + " has no MeshView for a convex collider");
                break;
        }
        collider->SetTrigger(false);
        // The view is optional for box and sphere pieces, so its settings are touched only when
        // there is one.
        if (view) {
            view->castShadows = false;
            view->receiveShadows = false;
            // With no debris material authored, the fragment keeps its own.
            if (Engine::Material* material = _debrisMaterial.Get()) view->SetMaterial(material);
        }
    }
    // Collected after the walk, so that bodies added above are in the cache too.
    CollectBodies(*folder);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SmartDebris, Tarn::Utilities::SmartScript)
