/*
 * Tests a pool that hands out slots by index and generation, and the table that finds engine
 * objects through the same kind of handle. A handle resolves only while its slot is live and the
 * generations match, so a reused index can't lead an old handle to the new occupant. Release frees
 * an index for reuse, while Retire only ends its lookups.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Engine/Core/Object.h"
#include "Engine/Core/SlotPool.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

TEST(SlotPoolTest, HandlesOutsideThePoolResolveToNull) {
    SlotPool<int> pool;
    const uint32_t a = pool.Acquire();
    const uint32_t b = pool.Acquire();
    pool[a] = 1;
    pool[b] = 2;
    struct Case {
        uint32_t index;
        uint32_t generation;
    };
    // Index 0 resolves to nothing even with two slots live, and the largest index would wrap to 0
    // if one were added in a bounds check.
    const Case cases[] = {{0, 0}, {0, 1}, {3, 1}, {4, 1}, {1000, 1}, {std::numeric_limits<uint32_t>::max(), 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(pool.Resolve(c.index, c.generation), nullptr) << c.index;
        EXPECT_FALSE(pool.IsLive(c.index)) << c.index;
    }
    ASSERT_NE(pool.Resolve(b, pool.Generation(b)), nullptr);
    EXPECT_EQ(*pool.Resolve(b, pool.Generation(b)), 2);
}

TEST(SlotPoolTest, AReleasedIndexIsReusedUnderANewGenerationAndOldHandlesGoStale) {
    SlotPool<int> pool;
    const uint32_t a = pool.Acquire();
    const uint32_t b = pool.Acquire();
    const uint32_t oldA = pool.Generation(a), oldB = pool.Generation(b);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.Resolve(a, oldA), nullptr);
    EXPECT_EQ(pool.LiveCount(), 0u);
    // The most recently freed first.
    EXPECT_EQ(pool.Acquire(), b);
    EXPECT_EQ(pool.Acquire(), a);
    EXPECT_NE(pool.Generation(a), oldA);
    EXPECT_EQ(pool.Resolve(a, oldA), nullptr);
    EXPECT_EQ(pool.Resolve(b, oldB), nullptr);
    EXPECT_NE(pool.Resolve(a, pool.Generation(a)), nullptr);
    // Both indices were reused, so the pool still counts two slots.
    EXPECT_EQ(pool.Count(), 2u);
}

TEST(SlotPoolTest, ARetiredIndexStopsResolvingButIsHeldUntilReleased) {
    SlotPool<int> pool;
    const uint32_t a = pool.Acquire(41);  // a stamped generation
    EXPECT_EQ(pool.Generation(a), 41u);
    EXPECT_NE(pool.Resolve(a, 41), nullptr);
    pool.Retire(a);
    EXPECT_EQ(pool.Resolve(a, 41), nullptr);
    EXPECT_FALSE(pool.IsLive(a));
    EXPECT_EQ(pool.LiveCount(), 0u);
    const uint32_t b = pool.Acquire(42);
    EXPECT_NE(b, a);
    // Until this call index a is out of reuse, which is why 42 went to another slot; the next
    // Acquire returns it.
    pool.Release(a);
    EXPECT_EQ(pool.Acquire(43), a);
    EXPECT_EQ(pool.Resolve(a, 41), nullptr);
    EXPECT_NE(pool.Resolve(a, 43), nullptr);
    EXPECT_NE(pool.Resolve(b, 42), nullptr);
}

class ObjectTableTest : public TestSupport::EngineTest {};

TEST_F(ObjectTableTest, AnIdPastTheEndOfTheTableResolvesToNull) {
    Object* o = &Make("Probe");
    const ObjectId id = o->id();
    ASSERT_EQ(ObjectTable::Resolve(id), o);
    // Far past the table's end, so the index must be checked before any slot is read.
    EXPECT_EQ(ObjectTable::Resolve({id.index + 5000000, id.generation}), nullptr);
    EXPECT_EQ(ObjectTable::Resolve({std::numeric_limits<uint32_t>::max(), 1}), nullptr);
    EXPECT_EQ(ObjectTable::Resolve({}), nullptr);
    EXPECT_EQ(ObjectTable::Resolve({id.index, id.generation + 1}), nullptr);
}

}  // namespace
