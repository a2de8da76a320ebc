#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// On a parent of a group of units: which side they are on and whether they stay where they stand.
class BotConfig : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotConfig>& t);

    bool staticBot = false;
    bool enemy = false;
};
