#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class BoatMergeHub;
class BotMergeHub;

// One cell of a merge-board boat; its object carries a collider tagged "Point".
class Point : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Point>& t);

    Engine::Ptr<BoatMergeHub> boatMergeHub;
    Engine::Ptr<BotMergeHub> botController;  // the unit standing here, or empty
    bool busy = false;                       // a unit stands here
};
