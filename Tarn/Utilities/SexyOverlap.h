#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"
#include "Engine/Physics/Collider.h"
#include "Tarn/Core/SmartScript.h"
#include "Tarn/Utilities/MathSugar.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// A sphere sensor: every few frames it collects the colliders inside a sphere (its own scene
// object's excepted) and answers what is touched and what is nearest. A sphere collider on the
// same object only describes the shape (centre and radius) and is switched off. Results change
// only when Cast runs; colliders beyond the buffer's capacity are dropped.
class SexyOverlap : public Tarn::Utilities::SmartScript {
public:
    Engine::LayerMask _layer;
    int32_t _framesSkipBetween = 2;  // auto casts on frames whose number is a multiple of it
    int32_t _collidersCapacity = 100;
    bool _autoCastInUpdate = true;

    // Results of the last cast, in the query's order (nearest surface first). Colliders destroyed
    // since read null.
    const std::vector<Engine::Ptr<Engine::Collider>>& AllTouched() const { return _allTouched; }
    Engine::Collider* Touched() const { return _touched.Get(); }
    bool HasTouch() const { return _hasTouch; }

    void Cast();
    // The transform of the touched collider nearest to `to`; null when nothing is touched.
    Engine::Transform* NearestTouched(const Engine::Transform& to) const;
    // The T of the nearest touched object that carries one; null when there is none.
    template <class T>
    T* NearestTouchedOfType(const Engine::Transform& to) const {
        return _hasTouch ? Tarn::Utilities::MathSugar::ClosestOfType<T>(to, _allTouched) : nullptr;
    }

    static void Reflect(Engine::TypeBuilder<SexyOverlap>& t);

    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::vector<Engine::Ptr<Engine::Collider>> _allTouched;
    Engine::Ptr<Engine::Collider> _touched;
    bool _hasTouch = false;
    std::vector<Engine::Collider*> _colliders;
    bool _isSphere = false;
    float _radius = 0;
    Engine::Vec3 _offset;
    Engine::Ptr<Engine::Collider> _sphere;
};

}  // namespace Tarn
