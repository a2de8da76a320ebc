/*
 * Senses colliders with a physics sphere query whose centre and radius come from a sphere collider
 * on the same object. Enabling sizes the query buffer and takes the shape, frames trigger casts,
 * and a cast replaces the results that the nearest-object lookup then searches. Results are kept
 * as handles between casts, while the raw buffer is read only inside the cast that filled it.
 */
#include "Tarn/Utilities/SexyOverlap.h"

#include <span>

#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics.h"

namespace Tarn {

void SexyOverlap::Reflect(Engine::TypeBuilder<SexyOverlap>& t) {
    t.Field("_layer", &SexyOverlap::_layer, "layers whose colliders the sphere senses")
        .Field("_framesSkipBetween", &SexyOverlap::_framesSkipBetween, "automatic casts run on frames whose number is a multiple of this (1: every frame; at least 1)")
        .Field("_collidersCapacity", &SexyOverlap::_collidersCapacity, "most colliders one cast keeps; more are dropped (0 senses nothing)")
        .Field("_autoCastInUpdate", &SexyOverlap::_autoCastInUpdate, "cast by itself every few frames; off: only when Cast is called")
        .Method("Cast", &SexyOverlap::Cast)
        .Validate([](const SexyOverlap& o, std::vector<std::string>& problems) {
            if (o._framesSkipBetween < 1) problems.push_back("_framesSkipBetween must be at least 1");
            if (o._collidersCapacity < 0) problems.push_back("_collidersCapacity must not be negative");
        });
}

void SexyOverlap::OnEnabled() {
    // The buffer's size is fixed here, so a changed capacity counts from the next enabling.
    _colliders.assign(size_t(_collidersCapacity > 0 ? _collidersCapacity : 0), nullptr);
    _allTouched.clear();
    _allTouched.reserve(_colliders.size());
    for (Engine::Collider* c : GetAll<Engine::Collider>()) {
        if (c->shape() != Engine::ColliderShape::Sphere) continue;
        _sphere = c;
        _isSphere = true;
        _radius = c->radius();
        _offset = c->center();
        c->SetEnabled(false);
        break;
    }
}

void SexyOverlap::OnFirstFrame() {
    // Covers a collider that was turned on again since OnEnabled.
    if (Engine::Collider* sphere = _sphere.Get()) sphere->SetEnabled(false);
}

void SexyOverlap::OnFrame() {
    if (!_autoCastInUpdate) return;
    // A spacing below 1 would divide by zero; it means every frame.
    const uint64_t every = _framesSkipBetween > 1 ? uint64_t(_framesSkipBetween) : 1u;
    // With a spacing of 3, frames 6 and 9 cast, while 7 and 8 keep the earlier results.
    if (Engine::Time::FrameIndex() % every == 0) Cast();
}

void SexyOverlap::Cast() {
    std::fill(_colliders.begin(), _colliders.end(), nullptr);
    const Engine::Vec3 centre = transform().ToWorld(_offset);
    // A radius of 0.5 at local x scale 2 queries 1.0; the y and z scales play no part.
    const float radius = _radius * transform().localScale().x;
    const int found = Engine::Physics::QuerySphere(centre, radius, std::span<Engine::Collider*>(_colliders), _layer);

    _touched = nullptr;
    _hasTouch = false;
    _allTouched.clear();
    const Engine::SceneObject* own = &sceneObject();
    for (int i = 0; i < found; ++i) {
        Engine::Collider* c = _colliders[size_t(i)];
        // Own colliders are dropped after the query, so they still use up buffer slots. Colliders
        // on child objects belong to other scene objects and count as touches.
        if (!c || &c->sceneObject() == own) continue;
        if (!_hasTouch) {
            _touched = c;
            _hasTouch = true;
        }
        _allTouched.emplace_back(c);
    }
}

Engine::Transform* SexyOverlap::NearestTouched(const Engine::Transform& to) const {
    if (!_hasTouch) return nullptr;
    // Nearness is measured to transform positions, not surfaces, so the answer can differ from
    // Touched(). It is null when every touched collider has since been destroyed.
    Engine::Collider* nearest = Tarn::Utilities::MathSugar::Closest(to, _allTouched);
    return nearest ? &nearest->transform() : nullptr;
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::SexyOverlap, Tarn::Utilities::SmartScript)
