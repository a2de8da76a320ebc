#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The one-time hint that tells the player to send the army.
class Tutorial : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Tutorial>& t);
};
