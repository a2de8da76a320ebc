#pragma once
#include <vector>

#include "Engine/Core/Reflection.h"

namespace Tarn::Utils {

// The money reward of a won level, growing with the number of passed levels in chunks.
struct WinReward {
    struct RewardChunk {
        int32_t rewardIncrease = 0;
        int32_t fromLevelNumber = 0;

        static void Reflect(Engine::RecordBuilder<RewardChunk>& r) {
            r.Field("rewardIncrease", &RewardChunk::rewardIncrease, "reward added per level from fromLevelNumber on").Field("fromLevelNumber", &RewardChunk::fromLevelNumber, "first level number the increase applies to");
        }
    };

    std::vector<RewardChunk> _chunks{RewardChunk{50, 0}};
    float _startOffset = 50;

    // The reward for winning level number `level` (-1: the number of passed levels): the start
    // offset plus, for each level from 1 up to it, the increase of the last chunk in array
    // order that applies from that level on.
    float GetRewardForCurrentLevel(int level = -1) const;

    static void Reflect(Engine::RecordBuilder<WinReward>& r) {
        r.Field("_chunks", &WinReward::_chunks, "reward increases by level; the last one that applies wins").Field("_startOffset", &WinReward::_startOffset, "reward of the first level");
    }
};

}  // namespace Tarn::Utils
