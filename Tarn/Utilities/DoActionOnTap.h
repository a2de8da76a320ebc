#pragma once
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Raises `action` once for every touch that began this frame.
class DoActionOnTap : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DoActionOnTap>& t);

    Engine::AuthoredEvent action;

    void OnFrame() override;
};

}  // namespace Tarn::Common
