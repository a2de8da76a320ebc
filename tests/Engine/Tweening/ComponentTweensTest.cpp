/*
 * Starts one tween on each of several components of a single object and checks them half way and
 * after the end. A last part destroys a component while its tween runs and expects the tween to
 * vanish without a log entry.
 */
#include <gtest/gtest.h>

#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Tweening/ComponentTweens.h"
#include "Engine/Tweening/Tweening.h"
#include "Engine/UI/UiGroup.h"
#include "Engine/UI/UiImage.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

using ComponentTweensTest = TestSupport::EngineTest;

// Each shortcut moves its own property to the end value over the duration, linearly here.
TEST_F(ComponentTweensTest, ShortcutsReachTheirEndValuesAndDieWithTheirComponent) {
    auto& o = Make("O");
    auto* image = o.Add<UiImage>();
    auto* group = o.Add<UiGroup>();
    auto* sprite = o.Add<SpriteView>();
    auto* view = o.Add<MeshView>();
    auto* cam = o.Add<VirtualCamera>();
    Tweening::Fade(*image, 0, 1).SetEase(Tweening::Ease::Linear);
    Tweening::Fade(*group, 0.5f, 1).SetEase(Tweening::Ease::Linear);
    Tweening::ColorTo(*sprite, Color::Red(), 1).SetEase(Tweening::Ease::Linear);
    Tweening::MaterialColor(*view, "_EmissionColor", Color::White(), 1).SetEase(Tweening::Ease::Linear);
    Tweening::CameraDistance(*cam, 20, 1).SetEase(Tweening::Ease::Linear);
    // Read before any frame has run, so this is still the starting distance that the halfway check
    // needs.
    float d0 = cam->body().cameraDistance;
    // 30 frames of 1/60 s make 0.5 s, half the duration. The group goes from 1 to 0.5 and so
    // stands near 0.75.
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(image->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(group->alpha(), 0.75f, 0.05f);
    EXPECT_NEAR(sprite->color.g, 0.5f, 0.05f);
    EXPECT_NEAR(cam->body().cameraDistance, (d0 + 20) / 2, 0.5f);
    // The total is now 70/60 s, past the 1 s duration, so the values must rest exactly on their
    // ends.
    Frames(40, 1.0 / 60);
    EXPECT_FLOAT_EQ(image->alpha(), 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(sprite->color, Color::Red());
    EXPECT_EQ(view->GetColor("_EmissionColor"), Color::White());
    EXPECT_FLOAT_EQ(cam->body().cameraDistance, 20);

    Tweening::Fade(*image, 1, 1);
    // The fade started just above is still pending here, so the next update meets a tween whose
    // component is gone.
    DestroyNow(image);
    Frames(5);  // the tween of a destroyed graphic goes quietly
    EXPECT_EQ(Tweening::ActiveCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
