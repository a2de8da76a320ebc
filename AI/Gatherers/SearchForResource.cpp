/*
 * Sorts the active piles by distance, then draws one at random from the first few that still hold
 * something. Each tick repeats the search and overwrites the gatherer's Target, with null when no
 * pile qualifies.
 */
#include "AI/Gatherers/SearchForResource.h"

#include <algorithm>
#include <climits>

#include "AI/Gatherers/GatherableResource.h"
#include "AI/Gatherers/Gatherer.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

void SearchForResource::Tick() { _gatherer->Target = ChooseOneOfTheNearest(pickFromNearest); }

GatherableResource* SearchForResource::ChooseOneOfTheNearest(int count) {
    const Engine::Vec3 from = _gatherer->transform().position();
    _byDistance.clear();
    for (GatherableResource* pile : Engine::Scene::FindAll<GatherableResource>())
        if (pile->IsActiveAndEnabled())
            _byDistance.emplace_back(Engine::Vec3::Distance(from, pile->transform().position()), pile);
    std::stable_sort(_byDistance.begin(), _byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    GatherableResource* chosen = nullptr;
    // The 0 is never compared: the first candidate is accepted because nothing is chosen yet.
    int bestKey = 0;
    int kept = 0;
    for (const auto& [distance, pile] : _byDistance) {
        if (kept == count) break;
        // Skipped before counting, so depleted piles use up no place: with count 5 and the two
        // nearest depleted, the third to seventh compete.
        if (pile->IsDepleted()) continue;
        ++kept;
        // Ordering by the keys and taking the first is taking the smallest (the earlier on ties).
        const int key = Engine::Random::Range(0, INT_MAX);
        if (!chosen || key < bestKey) {
            chosen = pile;
            bestKey = key;
        }
    }
    return chosen;
}
