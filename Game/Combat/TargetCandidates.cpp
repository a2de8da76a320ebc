#include "Game/Combat/TargetCandidates.h"

#include <array>

#include "Engine/Core/Transform.h"
#include "Game/Units/BotRoot.h"

namespace {

// Player units search the enemies' list and enemy units the player units': two lists in play.
std::array<TargetCandidates, 2> copies;
uint64_t uses = 0;

}  // namespace

bool TargetCandidates::Matches(const std::vector<Engine::Ptr<BotRoot>>& list) const {
    if (_list != &list || _changeCount != Engine::Transform::ChangeCount() || _ids.size() != list.size()) return false;
    for (size_t i = 0; i < _ids.size(); ++i)
        if (!(_ids[i] == list[i].id())) return false;
    return true;
}

void TargetCandidates::Rebuild(const std::vector<Engine::Ptr<BotRoot>>& list) {
    _list = &list;
    const size_t n = list.size();
    _ids.resize(n);
    _x.resize(n);
    _y.resize(n);
    _z.resize(n);
    for (size_t i = 0; i < n; ++i) {
        _ids[i] = list[i].id();
        Engine::Vec3 p{};
        if (const BotRoot* bot = list[i].Get()) p = bot->transform().position();
        _x[i] = p.x;
        _y[i] = p.y;
        _z[i] = p.z;
    }
    // Read after the positions: reading a position may bring a transform's cache up to date,
    // which moves nothing.
    _changeCount = Engine::Transform::ChangeCount();
}

const TargetCandidates& TargetCandidates::Of(const std::vector<Engine::Ptr<BotRoot>>& list) {
    ++uses;
    TargetCandidates* pick = nullptr;
    for (TargetCandidates& c : copies)
        if (c._list == &list) pick = &c;
    if (!pick) pick = copies[0]._lastUse <= copies[1]._lastUse ? &copies[0] : &copies[1];
    if (!pick->Matches(list)) pick->Rebuild(list);
    pick->_lastUse = uses;
    return *pick;
}

BotRoot* TargetCandidates::Closest(Engine::Vec3 from, float reach) const {
    BotRoot* chosen = nullptr;
    float best = reach;
    const size_t n = _ids.size();
    for (size_t i = 0; i < n; ++i) {
        const float dx = _x[i] - from.x, dy = _y[i] - from.y, dz = _z[i] - from.z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (!(d < best)) continue;
        // Only a candidate that would win is looked up: most are too far.
        auto* bot = static_cast<BotRoot*>(Engine::ObjectTable::Resolve(_ids[i]));
        if (!bot || bot->dead) continue;
        chosen = bot;
        best = d;
    }
    return chosen;
}
