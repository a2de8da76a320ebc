#pragma once
#include <utility>
#include <vector>

#include "AI/Machine/AIState.h"

class Gatherer;
class GatherableResource;

// Picks the gatherer's next pile: a random one of the nearest that are not depleted.
class SearchForResource : public AIState {
public:
    static constexpr int pickFromNearest = 5;

    explicit SearchForResource(Gatherer& gatherer) : _gatherer(&gatherer) {}

    void OnEnter() override {}
    void Tick() override;
    void OnExit() override {}

    // Of the active piles nearest to the gatherer (ties in scene order), the first `count` not
    // depleted, ordered by a random key each; the first of those, or none.
    GatherableResource* ChooseOneOfTheNearest(int count);

private:
    Gatherer* _gatherer;
    std::vector<std::pair<float, GatherableResource*>> _byDistance;  // reused between searches
};
