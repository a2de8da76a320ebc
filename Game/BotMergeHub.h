#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class BoatMergeHub;

// On the root object of a player unit: lets the merge board drag it between cells.
class BotMergeHub : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BotMergeHub>& t);

    Engine::Ptr<BoatMergeHub> _currentBoat;  // the boat whose saved army lists this unit
};
