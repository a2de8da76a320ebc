#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec3.h"

class BotRoot;

// A copy of one side's unit list with the world positions of its entries, shared by every unit
// that searches that list. It is rebuilt whenever the list differs from the copy or any transform
// anywhere has moved since it was taken, so a search on it chooses exactly what a search over
// the live list would; in a tick where all units search and nothing moves in between, the list
// is read once instead of once per searcher.
class TargetCandidates {
public:
    // The copy for `list`, brought up to date.
    static const TargetCandidates& Of(const std::vector<Engine::Ptr<BotRoot>>& list);

    // The first entry, in list order, whose squared distance from `from` is below `reach`
    // and below every earlier qualifying entry's, among those still existing and not dead;
    // null when none qualifies.
    BotRoot* Closest(Engine::Vec3 from, float reach) const;

private:
    bool Matches(const std::vector<Engine::Ptr<BotRoot>>& list) const;
    void Rebuild(const std::vector<Engine::Ptr<BotRoot>>& list);

    const void* _list = nullptr;
    uint64_t _changeCount = 0;
    uint64_t _lastUse = 0;
    std::vector<Engine::ObjectId> _ids;
    std::vector<float> _x, _y, _z;
};
