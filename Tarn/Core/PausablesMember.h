#pragma once
#include "Engine/Core/Component.h"

namespace Tarn::Core {

// Registers itself with the scene's pausables hub on creation (creating the hub when missing).
class PausablesMember : public Engine::Component {
public:
    void OnCreated() override;
};

}  // namespace Tarn::Core
