#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The root of one unit of either side.
class BotRoot : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotRoot>& t);

    bool enemy = false;

    // One of the two dances of the winners, drawn with equal chance.
    void Dance();
};
