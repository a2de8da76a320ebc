#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class BoatMergeHub;
class BotMergeHub;

// One cell of a boat on the merge board. `busy` is true exactly when `botController` is set,
// and then that unit's `currentPoint` is this cell.
class Point : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Point>& t);

    Engine::Ptr<BoatMergeHub> boatMergeHub;
    Engine::Ptr<BotMergeHub> botController;
    bool busy = false;

    void SetupBot(BotMergeHub* bot);
    void ClearBot();

    // Ties the units standing here (rebuilt from a saved army) to this cell.
    void CheckBot();

    void OnFirstFrame() override;
};
