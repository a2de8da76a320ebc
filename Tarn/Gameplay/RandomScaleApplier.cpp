/*
 * Varies an object's size once, with a single random factor shared by all three axes.
 */
#include "Tarn/Gameplay/RandomScaleApplier.h"

#include "Engine/Core/Register.h"
#include "Engine/Core/Transform.h"
#include "Tarn/Utilities/TarnMath.h"

namespace Tarn::Gameplay {

void RandomScaleApplier::Reflect(Engine::TypeBuilder<RandomScaleApplier>& t) {
    t.Field("_scaleRange", &RandomScaleApplier::_scaleRange, "(lowest, highest) uniform scale factor").Field("_isRelative", &RandomScaleApplier::_isRelative, "multiply the current local scale; off: the factor becomes the scale");
}

void RandomScaleApplier::OnFirstFrame() {
    Engine::Transform& self = transform();
    const Engine::Vec3 basis = _isRelative ? self.localScale() : Engine::Vec3{1, 1, 1};
    // For a draw of 1.5 and a local scale of (2, 1, 1), the relative mode gives (3, 1.5, 1.5) and
    // keeps the proportions; otherwise the result is (1.5, 1.5, 1.5).
    self.SetLocalScale(basis * Tarn::Utilities::TarnMath::RandomFloat(_scaleRange));
}

}  // namespace Tarn::Gameplay

ENGINE_REGISTER(Tarn::Gameplay::RandomScaleApplier, Engine::Component)
