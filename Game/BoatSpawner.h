#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Launches the saved armies, one boat per tap on the water.
class BoatSpawner : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BoatSpawner>& t);
};
