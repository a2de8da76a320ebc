#pragma once
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Input/Key.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::Common {

// Raises `action` in the frame `keyCode` goes down.
class DoActionOnKeyDown : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DoActionOnKeyDown>& t);

    Engine::Key keyCode = Engine::Key::None;
    Engine::AuthoredEvent action;

    void OnFrame() override;
};

}  // namespace Tarn::Common
