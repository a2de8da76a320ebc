/*
 * Checks collection helpers for emptiness, random choice, shuffling, searching and visiting.
 * Emptiness here is wider than having no elements: a null collection, or one whose first element
 * is itself empty, counts too, and random choice refuses the same inputs. The random tests seed
 * the generator and compare the counts of 60000 draws with exact expectations, using tolerances of
 * about seven standard deviations. Pointers, optionals and handles to destroyed objects all serve
 * as empty elements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Error.h"
#include "Engine/Core/Random.h"
#include "Support/EngineFixture.h"
#include "Tarn/Utilities/EnumerableSugar.h"

using namespace Engine;
using Tarn::Utilities::EnumerableSugar;

namespace {

// Returns the message of an EmptyError, or a marker text when nothing was thrown. An exception of
// another type passes through and fails the calling test.
template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const Engine::EmptyError& e) {
        return e.what();
    }
    return "no error";
}

TEST(EnumerableSugar, EmptyMeansAbsentWithoutElementsOrWithAnEmptyFirstElement) {
    int x = 1;
    const std::vector<int*> firstEmpty{nullptr, &x};
    const std::vector<int*> firstSet{&x, nullptr};
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(std::vector<int>{}));
    // Only the first element decides: {nullptr, &x} is empty although it holds a usable pointer,
    // while {&x, nullptr} is not.
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(firstEmpty));
    EXPECT_FALSE(EnumerableSugar::IsNullOrEmpty(firstSet));
    // An int has no empty state, so a first element of 0 still counts as present.
    EXPECT_FALSE(EnumerableSugar::IsNullOrEmpty(std::vector<int>{0}));
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(std::array<std::optional<int>, 2>{std::nullopt, 3}));
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(std::span<const int>()));
}

TEST(EnumerableSugar, RandomElementFailsOnEmptyCollectionsWithTheirOwnMessage) {
    int x = 1;
    EXPECT_EQ(ErrorOf([] { EnumerableSugar::GetRandomElement(std::vector<int>{}); }),
              "You trying to get random element from null or empty list!");
    EXPECT_EQ(ErrorOf([&] { EnumerableSugar::GetRandomElement(std::vector<int*>{nullptr, &x}); }),
              "You trying to get random element from null or empty list!");
    EXPECT_EQ(ErrorOf([] { EnumerableSugar::GetRandomElement(static_cast<const std::vector<int>*>(nullptr)); }),
              "You trying to get random element from null or empty list!");
    // Fixed arrays and spans report "array" where vectors report "list", so the message depends on
    // the collection type.
    EXPECT_EQ(ErrorOf([] { EnumerableSugar::GetRandomElement(std::array<int, 0>{}); }),
              "You trying to get random element from null or empty array!");
    EXPECT_EQ(ErrorOf([] { EnumerableSugar::GetRandomElement(std::span<int>()); }),
              "You trying to get random element from null or empty array!");
    EXPECT_EQ(EnumerableSugar::GetRandomElement(std::vector<int>{42}), 42);
    EXPECT_EQ(EnumerableSugar::GetRandomElement(std::array<std::string, 1>{"only"}), "only");
}

TEST(EnumerableSugar, RandomElementGivesTheEndsHalfTheChance) {
    Random::Seed(77);
    const std::vector<char> letters{'a', 'b', 'c', 'd'};
    std::map<char, int> counts;
    constexpr int kDraws = 60000;
    // Rounding a uniform number between 0 and 3 gives the same weights: 'a' owns 0 to 0.5 and 'b'
    // owns 0.5 to 1.5, so the inner letters come up twice as often. That makes 10000 draws for
    // each end and 20000 for each inner letter.
    for (int i = 0; i < kDraws; ++i) ++counts[EnumerableSugar::GetRandomElement(letters)];
    // Weights 1/6, 1/3, 1/3, 1/6; one standard deviation is about 115 draws.
    EXPECT_NEAR(counts['a'], kDraws / 6, 800);
    EXPECT_NEAR(counts['b'], kDraws / 3, 800);
    EXPECT_NEAR(counts['c'], kDraws / 3, 800);
    EXPECT_NEAR(counts['d'], kDraws / 6, 800);
}

TEST(EnumerableSugar, ShuffleKeepsTheElementsAndTheInputAndReachesEveryOrderEvenly) {
    Random::Seed(3);
    const std::vector<int> input{1, 2, 3};
    std::map<std::vector<int>, int> orders;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> out = EnumerableSugar::Shuffle(input);
        std::vector<int> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        // Sorted output equal to the input proves that no element was lost or doubled; it works
        // because the input is already in ascending order.
        ASSERT_EQ(sorted, input);
        ++orders[out];
    }
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
    // Three distinct elements have 3! = 6 orders, each expected 10000 times. A shuffle that swaps
    // every position with any position would give some orders 4/27 of the draws, about 8889, which
    // the tolerance of 700 rejects.
    ASSERT_EQ(orders.size(), 6u);
    // One standard deviation is about 91 draws.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, kDraws / 6, 700);

    const std::array<int, 5> arr{5, 6, 7, 8, 9};
    std::array<int, 5> shuffled = EnumerableSugar::Shuffle(arr);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, arr);
    EXPECT_TRUE(EnumerableSugar::Shuffle(std::vector<int>{}).empty());
}

TEST(EnumerableSugar, IndexOfSkipsEmptyElementsAndForEachReturnsItsInput) {
    int a = 1, b = 2, c = 3;
    const std::vector<int*> items{nullptr, &a, &b, &a};
    // &a sits at 1 and 3, and the first match is returned.
    EXPECT_EQ(EnumerableSugar::IndexOf(items, &a), 1);
    EXPECT_EQ(EnumerableSugar::IndexOf(items, &b), 2);
    EXPECT_EQ(EnumerableSugar::IndexOf(items, &c), -1);
    // An empty element never matches, not even an empty instance.
    EXPECT_EQ(EnumerableSugar::IndexOf(items, static_cast<int*>(nullptr)), -1);
    EXPECT_EQ(EnumerableSugar::IndexOf(std::vector<std::string>{"x", "y"}, std::string("y")), 1);

    std::vector<int> values{1, 2, 3};
    int sum = 0;
    // The callback takes each element by reference: it adds the old value first, 1 + 2 + 3 = 6,
    // and then changes the element in place. The returned reference is the input itself, not a
    // copy.
    std::vector<int>& same = EnumerableSugar::ForEach(values, [&](int& v) {
        sum += v;
        v *= 10;
    });
    EXPECT_EQ(&same, &values);
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

// A separate suite because these tests need a running engine for scene objects, and GoogleTest
// does not allow TEST and TEST_F in one suite.
class EnumerableSugarObjects : public TestSupport::EngineTest {};

TEST_F(EnumerableSugarObjects, DestroyedObjectsCountAsEmpty) {
    SceneObject& gone = Make("Gone");
    SceneObject& kept = Make("Kept");
    std::vector<Ptr<SceneObject>> handles{&gone, &kept};
    EXPECT_FALSE(EnumerableSugar::IsNullOrEmpty(handles));
    DestroyNow(&gone);
    // The vector still has two handles, but the first now refers to a destroyed object, which
    // makes the whole collection count as empty. IndexOf still steps over it and finds the second.
    EXPECT_TRUE(EnumerableSugar::IsNullOrEmpty(handles));
    EXPECT_EQ(EnumerableSugar::IndexOf(handles, Ptr<SceneObject>(&kept)), 1);
}

}  // namespace
