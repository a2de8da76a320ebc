#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn::UI {

// An authoring flag on a text's object; nothing reads it while the game runs.
class DefaultFontInjection : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DefaultFontInjection>& t);

    bool _isOn = true;
};

}  // namespace Tarn::UI
