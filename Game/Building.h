#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// An enemy building: a target of the player's units that counts toward the win.
class Building : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Building>& t);
};
