#pragma once
#include <memory>

#include "AI/Machine/StateMachine.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class GatherableResource;
class StockPile;
class EnemyDetector;
class SearchForResource;
class MoveToSelectedResource;
class HarvestResource;
class ReturnToStockpile;
class PlaceResourcesInStockpile;
class Flee;

// Gathers from the nearest piles, carries the load to the stockpile and unloads it there; flees
// (dropping its load as a new pile) while a beast is near.
class Gatherer : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Gatherer>& t);
    Gatherer();
    ~Gatherer() override;

    Engine::Event<int> OnGatheredChanged;  // the new amount carried
    int _maxCarried = 20;
    std::unique_ptr<StateMachine> _stateMachine;
    int _gathered = 0;
    Engine::Ptr<GatherableResource> Target;
    Engine::Ptr<::StockPile> StockPile;

    // One unit from Target to the load, when Target has one.
    void TakeFromTarget();
    // One unit off the load; false when nothing is carried.
    bool Take();
    // Leaves the whole load as a new pile at the gatherer's feet. Without a WoodDropper in the
    // scene (or without its template) the error is logged and the load is kept.
    void DropAllResources();

    void OnCreated() override;
    void OnFrame() override;

private:
    std::unique_ptr<SearchForResource> _search;
    std::unique_ptr<MoveToSelectedResource> _moveToResource;
    std::unique_ptr<HarvestResource> _harvest;
    std::unique_ptr<ReturnToStockpile> _returnToStockpile;
    std::unique_ptr<PlaceResourcesInStockpile> _placeInStockpile;
    std::unique_ptr<Flee> _flee;
};
