#pragma once
#include "Tarn/Core/SmartScript.h"

namespace Tarn {

// On enable, draws the particle effect on its object with the material of the nearest mesh
// view on the object or above it (that view's own material copy, so later changes to the view
// show in the particles too). Without either it logs one error naming the object.
class GetMaterialOfParticleSystemFromParent : public Utilities::SmartScript {
public:
    void OnEnabled() override;
};

}  // namespace Tarn
