#pragma once
#include <vector>

#include "Engine/Core/Asset.h"
#include "Game/Units/UnitData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The unit catalogue: one row per kind, indexed by unit level (0 is the level bought with
// money, the last the highest a merge reaches).
class BotData : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<BotData>& t);

    std::vector<UnitData> unitsMelee;
    std::vector<UnitData> unitsRange;
};
