/*
 * Computes a level's reward by adding one increase per level to a start offset; level -1 stands
 * for the number of levels passed.
 */
#include "Tarn/Core/WinReward.h"

#include "Tarn/Core/CommonGameplayFacade.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace Tarn::Utils {

float WinReward::GetRewardForCurrentLevel(int level) const {
    // Without a database in the scene nothing has been passed.
    const auto* db = Tarn::Utilities::CommonGameplayFacade::_db();
    const int passed = db ? db->PassedLevels.Value() : 0;
    if (level == -1) level = passed;
    if (level <= 0) return _startOffset;
    float reward = _startOffset;
    for (int i = 1; i <= level; ++i) {
        int increase = 0;
        // The last matching chunk in list order wins, so chunks belong in ascending order. With
        // offset 10 and chunks from level 1 (+5) and 3 (+10), level 3 gives 10+5+5+10 = 30.
        for (const RewardChunk& chunk : _chunks)
            if (chunk.fromLevelNumber <= i) increase = chunk.rewardIncrease;
        reward += float(increase);
    }
    return reward;
}

}  // namespace Tarn::Utils
