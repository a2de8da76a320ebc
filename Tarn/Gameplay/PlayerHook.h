#pragma once
#include "Tarn/Gameplay/TransformHook.h"

namespace Tarn {

// A TransformHook whose target is the scene's Player, set on the first frame after the authored
// one; without a Player the authored target stays.
class PlayerHook : public Tarn::Common::TransformHook {
public:
    void OnFirstFrame() override;
};

}  // namespace Tarn
