/*
 * Exercises the inspector in two ways: by converting reflected fields to and from text, and by
 * drawing its window in a bare ImGui context with no graphics device. The fixture puts an AllKinds
 * component on a holder object, and the Text and Set helpers find a field by its reflected name
 * and hand its type and address to the inspector. DrawFrame runs one complete ImGui frame and
 * gives back the vertex count, which tells whether something was drawn.
 */
#include "Engine/Rendering/DebugInspector.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "Engine/Core/Reflection.h"
#include "Engine/Core/Register.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/PostProcessLayer.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

// The values leave a gap, so a name has to map to its value and not to its position in the list.
enum class Mood { Calm = 0, Angry = 3 };

// A record nested in the component, shown and typed as an object with its field names as keys.
struct Knot {
    int size = 1;
    std::string label;
    static void Reflect(RecordBuilder<Knot>& b) { b.Field("size", &Knot::size).Field("label", &Knot::label); }
};

// One field of every kind the inspector shows.
struct AllKinds : Component {
    bool flag = false;
    int32_t count = 3;
    // Holds 0 to 255, so the tests can type 200 but have 300 refused.
    uint8_t small = 7;
    float speed = 1.5f;
    std::string title = "boat";
    Vec2 offset{1, 2};
    Vec3 target{1, 2, 3};
    Quat turn = Quat::Identity();
    Color tint = Color::Red();
    Mood mood = Mood::Calm;
    // Reads as null once the camera it points at is destroyed, with no reset needed here.
    Ptr<Camera> camera;
    std::vector<float> weights{0.5f, 0.25f};
    Knot knot;
    LayerMask mask = LayerMask::Layer(3);
    AnimationCurve curve;

    // The strings given here are the names the tests look fields up by; a member left out could
    // not be found through Field.
    static void Reflect(TypeBuilder<AllKinds>& b) {
        b.Field("flag", &AllKinds::flag)
            .Field("count", &AllKinds::count)
            .Field("small", &AllKinds::small)
            .Field("speed", &AllKinds::speed)
            .Field("title", &AllKinds::title)
            .Field("offset", &AllKinds::offset)
            .Field("target", &AllKinds::target)
            .Field("turn", &AllKinds::turn)
            .Field("tint", &AllKinds::tint)
            .Field("mood", &AllKinds::mood)
            .Field("camera", &AllKinds::camera)
            .Field("weights", &AllKinds::weights)
            .Field("knot", &AllKinds::knot)
            .Field("mask", &AllKinds::mask)
            .Field("curve", &AllKinds::curve);
    }
};

// Runs while static objects are initialised, so the names are known before a test starts. The bool
// exists only to give the call a place to run.
const bool moodRegistered = [] {
    RegisterEnum<Mood>({{"Calm", 0}, {"Angry", 3}});
    return true;
}();

// The name must be one given in AllKinds::Reflect, since the result is dereferenced.
const FieldInfo& Field(const char* name) {
    const FieldInfo* f = TypeInfo::Of<AllKinds>().FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}

class DebugInspectorTest : public TestSupport::EngineTest {
protected:
    DebugInspectorTest() {
        ctx = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // With no ini file name, ImGui neither loads nor saves window layouts, so one run cannot
        // influence the next.
        io.IniFilename = nullptr;
        // ImGui needs a display size and a frame time in NewFrame; with no platform backend, they
        // are set by hand.
        io.DisplaySize = {1024, 768};
        io.DeltaTime = 1.0f / 60;
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which a render backend would normally do
        // before the first frame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        holder = &Make("Holder");
        kinds = holder->Add<AllKinds>();
    }
    ~DebugInspectorTest() override { ImGui::DestroyContext(ctx); }

    std::string Text(const char* field) {
        const FieldInfo& f = Field(field);
        return DebugInspector::ValueText(*f.type, f.Address(kinds));
    }
    // Returns whether the text was accepted; on a refusal the reason goes to error, if one is
    // given.
    bool Set(const char* field, std::string_view text, std::string* error = nullptr) {
        const FieldInfo& f = Field(field);
        return DebugInspector::SetValueText(*f.type, f.Address(kinds), text, error);
    }
    // One ImGui frame with the inspector in it; returns the vertices drawn.
    int DrawFrame(DebugInspector& inspector) {
        ImGui::NewFrame();
        inspector.Draw();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

    ImGuiContext* ctx = nullptr;
    SceneObject* holder = nullptr;
    AllKinds* kinds = nullptr;
};

TEST_F(DebugInspectorTest, ValuesRoundTripThroughTheirText) {
    struct Case {
        const char* field;
        const char* text;
    };
    // What a user types (content-file notation; bare words for texts and enum names).
    const Case cases[] = {
        {"flag", "true"},           {"count", "-42"},       {"small", "200"},
        {"speed", "0.25"},          {"title", "two words"}, {"offset", "[3,4]"},
        {"target", "[-1,0.5,8]"},   {"tint", "\"#00FF00\""}, {"mood", "Angry"},
        {"weights", "[1,2,3]"},     {"knot", "{\"size\":5,\"label\":\"x\"}"},
    };
    // Typed and shown text may differ in form, so the comparison is between two shown texts: set
    // the typed text, show it, set what was shown, show it again.
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(Set(c.field, c.text, &error)) << c.field << ": " << error;
        std::string shown = Text(c.field);
        // The shown text reads back to the same value.
        ASSERT_TRUE(Set(c.field, shown, &error)) << c.field << ": " << shown << ": " << error;
        EXPECT_EQ(Text(c.field), shown) << c.field;
    }
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -42);
    EXPECT_EQ(kinds->small, 200);
    EXPECT_FLOAT_EQ(kinds->speed, 0.25f);
    EXPECT_EQ(kinds->title, "two words");
    EXPECT_EQ(kinds->target, Vec3(-1, 0.5f, 8));
    EXPECT_EQ(kinds->tint, Color::Green());
    EXPECT_EQ(kinds->mood, Mood::Angry);
    EXPECT_EQ(kinds->weights, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(kinds->knot.size, 5);
    EXPECT_EQ(kinds->knot.label, "x");
}

TEST_F(DebugInspectorTest, BadTextLeavesTheValueAlone) {
    struct Case {
        const char* field;
        const char* text;
    };
    // Each text fails for its own reason: 1.5 is no integer, 300 is too large for a uint8_t, [1,2]
    // is one component short of a Vec3, and Sleepy is not a registered name.
    const Case cases[] = {
        {"count", "many"},        {"count", "1.5"},    {"small", "300"},     {"speed", "\"fast\""},
        {"target", "[1,2]"},      {"mood", "Sleepy"},  {"flag", "yes"},      {"weights", "[1,\"x\",3]"},
        {"knot", "{\"size\":\"big\"}"}, {"camera", "Main"},
    };
    for (const Case& c : cases) {
        std::string before = Text(c.field);
        std::string error;
        EXPECT_FALSE(Set(c.field, c.text, &error)) << c.field << " took " << c.text;
        EXPECT_FALSE(error.empty()) << c.field;
        EXPECT_EQ(Text(c.field), before) << c.field << " changed by " << c.text;
    }
    // The bad list begins with a valid 1, so this also shows that no leading part of a list is
    // stored before the whole has been read.
    EXPECT_EQ(kinds->weights, (std::vector<float>{0.5f, 0.25f}));
}

TEST_F(DebugInspectorTest, ReferencesShowWhatTheyPointAt) {
    EXPECT_EQ(Text("camera"), "None");
    auto* cam = Make("Eye").Add<Camera>();
    kinds->camera = cam;
    EXPECT_EQ(Text("camera"), cam->ToString());
    // The field is not touched here: destroying the camera's object is enough to turn the
    // reference into None.
    DestroyNow(&cam->sceneObject());
    EXPECT_EQ(Text("camera"), "None");
}

TEST_F(DebugInspectorTest, DrawsTheHierarchyAndEveryComponentOfTheSelection) {
    DebugInspector inspector;
    EXPECT_EQ(DrawFrame(inspector), 0) << "closed, it draws nothing";

    auto& child = Make("Child", &holder->transform());
    child.Add<MeshView>();
    child.Add<ParticleEffect>();
    holder->Add<Light>();
    holder->Add<PostProcessLayer>();
    Make("Sleeping", nullptr, false);
    inspector.SetOpen(true);
    inspector.Select(holder);
    int vertices = 0;
    // ImGui lays out windows partly from sizes measured in the frame before, so a few frames run
    // and only the last count is kept.
    for (int i = 0; i < 3; ++i) vertices = DrawFrame(inspector);
    EXPECT_GT(vertices, 500);
    // Found by its full title, so this string has to match the inspector's window name exactly.
    ImGuiWindow* window = ImGui::FindWindowByName("Inspector (F1)");
    ASSERT_NE(window, nullptr);
    // Active means the window was submitted in the latest frame, not merely that it once existed.
    EXPECT_TRUE(window->Active);

    inspector.Select(&child);
    DrawFrame(inspector);
    EXPECT_EQ(inspector.selected(), &child);

    // A destroyed selection reads as none, and the panel draws on without it.
    DestroyNow(&child);
    EXPECT_EQ(inspector.selected(), nullptr);
    // The holder is not selected again, so what is drawn here is the open window with no
    // selection.
    EXPECT_GT(DrawFrame(inspector), 0);
    inspector.Toggle();
    EXPECT_FALSE(inspector.IsOpen());
}

}  // namespace

// Stands outside the unnamed namespace, whose members can still be named from the rest of the
// file.
ENGINE_REGISTER(AllKinds, Engine::Component)
