#include <gtest/gtest.h>

#include "Engine/Core/Ptr.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Support/EngineFixture.h"
#include "Tarn/Gameplay/HealthSugar.h"

using namespace Engine;
using Tarn::Utilities::HealthSugar;

namespace {

class HealthSugarTest : public TestSupport::EngineTest {};

TEST_F(HealthSugarTest, ObjectsWithoutHealthAreDestroyedAfterTheDelayInGameTime) {
    Ptr<SceneObject> now(&Make("Now"));
    Ptr<SceneObject> later(&Make("Later"));
    Ptr<SceneObject> killed(&Make("Killed"));
    HealthSugar::KillSelf(now.Get());
    HealthSugar::KillSelf(later.Get(), 1, true);
    HealthSugar::Kill(killed.Get(), now.Get(), 0.5f);
    HealthSugar::KillSelf(nullptr, 1);
    Frames(1, 0.25);
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    EXPECT_TRUE(killed);
    // Half speed: each frame of 0.25 s is 0.125 s of game time.
    Time::SetScale(0.5f);
    Frames(1, 0.25);
    EXPECT_TRUE(killed);  // 0.375
    Frames(1, 0.25);
    EXPECT_FALSE(killed);  // 0.5
    Frames(3, 0.25);
    EXPECT_TRUE(later);  // 0.875
    Frames(1, 0.25);
    EXPECT_FALSE(later);  // 1.0
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
