#pragma once
#include "Engine/Core/Component.h"

namespace Tarn::UI {

// Moves its object under the first UI canvas of the scene on the first frame, keeping where it
// is in the world.
class CanvasChild : public Engine::Component {
public:
    void OnFirstFrame() override;
};

}  // namespace Tarn::UI
