#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/HoleList.h"

using namespace Engine;

namespace {

struct Item {
    explicit Item(char n) : name(n) {}
    char name;
    int32_t slot = -1;
    std::function<void()> onVisit;
};
struct ItemLink {
    int32_t& Slot(Item* item) const { return item->slot; }
};
using List = HoleList<Item*, ItemLink>;

std::string WalkNames(List& list) {
    std::string out;
    list.Walk([&](Item* item) {
        out += item->name;
        if (item->onVisit) item->onVisit();
    });
    return out;
}

TEST(HoleListTest, ChangesDuringAWalkFollowTheRulesOfTheFrameLists) {
    Item a('a'), b('b'), c('c'), d('d'), e('e');
    List list;
    for (Item* item : {&a, &b, &c, &d}) list.Add(item);
    list.Add(&b);  // listed already: no second entry
    EXPECT_EQ(list.Count(), 4u);

    // While a runs: c leaves (skipped), e joins (from the next walk on), d leaves and comes back
    // (walked at its new place, from the next walk on).
    a.onVisit = [&] {
        list.Remove(&c);
        list.Add(&e);
        list.Remove(&d);
        list.Add(&d);
    };
    // While b runs: a, already walked, leaves.
    b.onVisit = [&] { list.Remove(&a); };
    EXPECT_EQ(WalkNames(list), "ab");
    a.onVisit = b.onVisit = nullptr;
    EXPECT_EQ(list.Count(), 3u);
    // The holes were closed after the walk and every slot names its new place.
    EXPECT_EQ(b.slot, 0);
    EXPECT_EQ(e.slot, 1);
    EXPECT_EQ(d.slot, 2);
    EXPECT_EQ(a.slot, -1);
    EXPECT_EQ(c.slot, -1);
    EXPECT_EQ(WalkNames(list), "bed");
    list.Remove(&c);  // not listed: nothing
    EXPECT_EQ(list.Count(), 3u);
}

TEST(HoleListTest, HolesCloseOnlyWhenTheOutermostWalkEnds) {
    Item a('a'), b('b'), c('c');
    List list;
    for (Item* item : {&a, &b, &c}) list.Add(item);
    std::string inner;
    bool nested = false;
    a.onVisit = [&] {
        if (nested) return;
        nested = true;
        list.Remove(&b);
        inner = WalkNames(list);  // a nested walk skips the hole but must not close it
        EXPECT_EQ(c.slot, 2);
    };
    EXPECT_EQ(WalkNames(list), "ac");
    EXPECT_EQ(inner, "ac");
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(list.Count(), 2u);
}

// Closing holes leaves the entries before the first hole where they are: a list whose holes sit
// near its end is not rewritten from the start after every walk.
TEST(HoleListTest, ClosingHolesMovesOnlyTheEntriesAfterTheFirstHole) {
    struct CountingLink {
        int* moves;
        int32_t& Slot(Item* item) const {
            ++*moves;
            return item->slot;
        }
    };
    int moves = 0;
    HoleList<Item*, CountingLink> list(CountingLink{&moves});
    std::vector<Item> items;
    items.reserve(100);
    for (int i = 0; i < 100; ++i) items.emplace_back(char('0' + i % 10));
    for (Item& item : items) list.Add(&item);
    list.Remove(&items[97]);
    list.Remove(&items[95]);
    moves = 0;
    int visited = 0;
    list.Walk([&](Item*) { ++visited; });
    EXPECT_EQ(visited, 98);
    EXPECT_EQ(moves, 3);  // 96, 98 and 99 close up; 0 to 94 stay untouched
    EXPECT_EQ(items[94].slot, 94);
    EXPECT_EQ(items[96].slot, 95);
    EXPECT_EQ(items[98].slot, 96);
    EXPECT_EQ(items[99].slot, 97);
    EXPECT_EQ(list.Count(), 98u);

    // A hole at the front still closes the whole list, in order.
    list.Remove(&items[0]);
    list.Walk([](Item*) {});
    EXPECT_EQ(items[1].slot, 0);
    EXPECT_EQ(items[99].slot, 96);
    std::string order;
    list.Walk([&](Item* item) { order += item->name; });
    EXPECT_EQ(order.size(), 97u);
    EXPECT_EQ(order.substr(0, 3), "123");
    EXPECT_EQ(order.substr(order.size() - 3), "689");
}

}  // namespace
