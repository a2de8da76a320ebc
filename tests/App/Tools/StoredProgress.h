#pragma once
// What the stores of the shipped game hold after a session was cut short, and the checks the
// stored progress must pass however it was cut: every player action wholly saved or not at all.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Vec3.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Tarn/Databases/GameProgressionDatabase.h"

namespace AppTests {

// The shipped content's numbers: a fresh save has 300 coins and both prices at 50; a purchase
// raises its kind's price by 17 %, rounded to the nearest whole number; winning level n pays
// 50 + 50 n.
struct ShippedEconomy {
    static constexpr int64_t kStartMoney = 300;

    static const std::vector<float>& Ladder() {
        static const std::vector<float> prices = [] {
            std::vector<float> p{50};
            while (p.size() < 400) p.push_back(std::nearbyint(p.back() * 1.17f));
            return p;
        }();
        return prices;
    }
    // Purchases of one kind that its price implies, or -1 for a price off the ladder.
    static int Purchases(float price) {
        const auto& ladder = Ladder();
        for (size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i] == price) return int(i);
        return -1;
    }
    // What the first `count` purchases of one kind cost.
    static int64_t PriceSum(int count) {
        int64_t sum = 0;
        for (int i = 0; i < count; ++i) sum += int64_t(Ladder()[size_t(i)]);
        return sum;
    }
    static int64_t Reward(int level) { return 50 + 50 * int64_t(level); }
    static int64_t Rewards(int passed) {
        int64_t sum = 0;
        for (int n = 1; n <= passed; ++n) sum += Reward(n);
        return sum;
    }
};

struct StoredProgress {
    int64_t money = 0;
    int64_t owed = 0;
    int32_t passed = 0;
    int meleeBought = 0;
    int rangeBought = 0;
    int64_t spent = 0;          // what the purchases the prices imply cost
    int64_t loseMoney = -1;     // the lose money that makes the money add up, or -1
    std::vector<std::string> violations;
};

// Reads the stores of the running application. Money must equal start money - purchases +
// rewards paid + the reward owed + lose money, for one of `loseSums` (the lose money a session
// may have paid by then; a lose's payment is a commit of its own, so a kill may come before or
// after it). Empty `loseSums`: any lose money of 0 or more fits.
inline StoredProgress ReadStoredProgress(const std::vector<int64_t>& loseSums) {
    using Engine::SaveStore;
    StoredProgress r;
    auto& v = r.violations;
    int64_t value = 0;
    for (int32_t boat = 0; boat < 3; ++boat) {
        const auto levels = SaveStore::Load<std::vector<int32_t>>("idBots" + std::to_string(boat), {});
        const auto positions = SaveStore::Load<std::vector<Engine::Vec3>>("botPos" + std::to_string(boat), {});
        const auto kinds = SaveStore::Load<std::vector<bool>>("botType" + std::to_string(boat), {});
        if (levels.size() != positions.size() || levels.size() != kinds.size())
            v.push_back("boat " + std::to_string(boat) + " has lists of unequal length");
        for (int32_t level : levels) {
            if (level < 0 || level > 30)
                v.push_back("boat " + std::to_string(boat) + " holds a unit of level " + std::to_string(level));
            else
                value += int64_t(1) << level;
        }
    }
    const float meleePrice = SaveStore::Load<float>("MeleePrice", 50), priceMelee = SaveStore::Load<float>("PriceMelee", 50);
    const float rangePrice = SaveStore::Load<float>("RangePrice", 50), priceRange = SaveStore::Load<float>("PriceRange", 50);
    if (meleePrice != priceMelee)
        v.push_back("MeleePrice " + std::to_string(meleePrice) + " != PriceMelee " + std::to_string(priceMelee));
    if (rangePrice != priceRange)
        v.push_back("RangePrice " + std::to_string(rangePrice) + " != PriceRange " + std::to_string(priceRange));
    r.meleeBought = ShippedEconomy::Purchases(meleePrice);
    r.rangeBought = ShippedEconomy::Purchases(rangePrice);
    if (r.meleeBought < 0 || r.rangeBought < 0) {
        v.push_back("a price is off the ladder");
        return r;
    }
    if (value != r.meleeBought + r.rangeBought)
        v.push_back("the army is worth " + std::to_string(value) + " level-0 units, the prices imply " +
                    std::to_string(r.meleeBought + r.rangeBought) + " purchases");

    r.money = Engine::Preferences::GetInt64("Money", ShippedEconomy::kStartMoney);
    r.owed = SaveStore::Load<int32_t>(Tarn::Databases::GameProgressionDatabase::RewardOwedKey, 0);
    r.passed = SaveStore::Load<int32_t>("PassedLevels", 0);
    r.spent = ShippedEconomy::PriceSum(r.meleeBought) + ShippedEconomy::PriceSum(r.rangeBought);
    const int64_t base = ShippedEconomy::kStartMoney - r.spent + ShippedEconomy::Rewards(r.passed);
    const int64_t lose = r.money + r.owed - base;
    bool fits = loseSums.empty() ? lose >= 0 : false;
    for (int64_t sum : loseSums) fits = fits || lose == sum;
    if (fits) {
        r.loseMoney = lose;
    } else {
        std::string sums;
        for (int64_t sum : loseSums) sums += (sums.empty() ? "" : ", ") + std::to_string(sum);
        v.push_back("money " + std::to_string(r.money) + " + owed " + std::to_string(r.owed) + " != " +
                    std::to_string(ShippedEconomy::kStartMoney) + " - " + std::to_string(r.spent) + " + rewards " +
                    std::to_string(ShippedEconomy::Rewards(r.passed)) + " + lose money (" +
                    (loseSums.empty() ? std::string("0 or more") : "one of " + sums) + ")");
    }
    return r;
}

}  // namespace AppTests
