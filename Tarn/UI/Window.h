#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Tarn {

// Marks a window's object; a state-driven switch that shows the object waits OpenDelay seconds
// instead of its own delay.
class Window : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Window>& t);

    float _openDelay = 0;

    float OpenDelay() const { return _openDelay; }
};

}  // namespace Tarn
