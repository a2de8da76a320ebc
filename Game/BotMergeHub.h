#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// On the root object of a player unit: lets the merge board drag it between cells.
class BotMergeHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotMergeHub>& t);
};
