/*
 * Checks that components written as JSON load with their field values and that an authored action
 * reaches its target method. The tree is read into a separate scene and then instantiated, and the
 * checks look at the instance, so values and references must survive both steps. A scripted key
 * tap then runs the chain from key component to action to drag component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Input/InputScript.h"
#include "Tarn/Support/TarnFixture.h"
#include "Tarn/Utilities/DoActionOnKeyDown.h"
#include "Tarn/Utilities/DoActionOnStart.h"
#include "Tarn/Utilities/DoActionOnTap.h"
#include "Tarn/Utilities/DragByMouseOnSurface.h"
#include "Tarn/Utilities/TarnSwipes.h"

using namespace Engine;

namespace {

class InputContentTest : public TarnTests::TarnTest {};

// Authored values reach the fields under their own names, and an authored key action calls
// the drag's start by name.
TEST_F(InputContentTest, AuthoredFieldsAndActionsLoad) {
    const char* json = R"({
      "name": "Board",
      "components": [
        {"$type": "Tarn.Utilities.TarnSwipes", "detectSwipeOnlyAfterRelease": true, "minDistanceForSwipe": 25},
        {"$type": "Tarn.Common.DoActionOnStart", "delay": [0.5, 1.5]},
        {"$type": "Tarn.Common.DoActionOnTap"},
        {"$type": "Tarn.Common.DoActionOnKeyDown", "keyCode": "G",
         "action": {"calls": [{"target": "Piece:Tarn.DragByMouseOnSurface", "method": "OnClickDown"}]}}
      ],
      "children": [{"name": "Piece", "components": [
        {"$type": "Tarn.DragByMouseOnSurface", "_surface": [8, 9], "_offset": [0, 0.5, 0],
         "_originalRotation": [0, 180, 0], "canDrag": true}]}]
    })";
    Scene aside("Aside", false);
    SceneObject& authored = ContentLoader::ReadTree(json, "Board.json", aside);
    SceneObject& board = Instantiate(authored);

    auto* swipes = board.Get<Tarn::Utilities::TarnSwipes>();
    // Stops the test here if the type name was not resolved, since the pointer is used next.
    ASSERT_NE(swipes, nullptr);
    EXPECT_TRUE(swipes->detectSwipeOnlyAfterRelease);
    EXPECT_EQ(swipes->minDistanceForSwipe, 25);
    EXPECT_EQ(board.Get<Tarn::Common::DoActionOnStart>()->delay, (Vec2{0.5f, 1.5f}));
    EXPECT_NE(board.Get<Tarn::Common::DoActionOnTap>(), nullptr);
    auto* key = board.Get<Tarn::Common::DoActionOnKeyDown>();
    EXPECT_EQ(key->keyCode, Key::G);
    auto* drag = board.FindInChildren<Tarn::DragByMouseOnSurface>();
    ASSERT_NE(drag, nullptr);
    // The authored list of layer numbers becomes one mask with both bits set.
    EXPECT_EQ(drag->_surface, LayerMask::Layer(8) | LayerMask::Layer(9));
    EXPECT_EQ(drag->_offset, (Vec3{0, 0.5f, 0}));

    InputScript::Get().Tap(Key::G);
    Frames(3);
    // Piece has no authored rotation, so reaching 180 degrees about y shows that OnClickDown ran
    // on this instance. The absolute value is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(Quat::Dot(drag->transform().rotation(), Quat::FromEuler({0, 180, 0}))), 0.9999f);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
