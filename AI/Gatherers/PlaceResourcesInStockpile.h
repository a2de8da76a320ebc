#pragma once
#include "AI/Machine/AIState.h"

class Gatherer;

// Unloads the gatherer into its stockpile, one unit per frame.
class PlaceResourcesInStockpile : public AIState {
public:
    explicit PlaceResourcesInStockpile(Gatherer& gatherer) : _gatherer(&gatherer) {}

    void OnEnter() override {}
    void Tick() override;
    void OnExit() override {}

private:
    Gatherer* _gatherer;
};
