/*
 * Tests the inspector panel without a window or renderer: values turned into text and back, the
 * drawn hierarchy and component list, and method buttons. AllKinds offers fields of many types,
 * while Pieces and MorePieces offer methods that count their calls. The fixture creates an ImGui
 * context and a holder object with an AllKinds component. Most checks call the inspector's static
 * functions on reflected fields and methods, and the others draw whole ImGui frames and read back
 * ImGui's own state. The types have to be registered with the engine's reflection, which is done
 * at the bottom and in a static initialiser.
 */
#include "Engine/Rendering/DebugInspector.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <stdexcept>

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

// The gap between 0 and 3 makes Angry's value differ from its position in the list, so mixing up
// the two would show.
enum class Mood { Calm = 0, Angry = 3 };

// A plain record, not a component. Its text is a nested object, such as {"size":5,"label":"x"}.
struct Knot {
    int size = 1;
    std::string label;
    static void Reflect(RecordBuilder<Knot>& b) { b.Field("size", &Knot::size).Field("label", &Knot::label); }
};

// One field of every kind the inspector shows.
struct AllKinds : Component {
    bool flag = false;
    int32_t count = 3;
    // Eight bits unsigned: the tests use 200, which fits, and 300, which must be refused.
    uint8_t small = 7;
    float speed = 1.5f;
    std::string title = "boat";
    Vec2 offset{1, 2};
    Vec3 target{1, 2, 3};
    Quat turn = Quat::Identity();
    Color tint = Color::Red();
    Mood mood = Mood::Calm;
    Ptr<Camera> camera;
    std::vector<float> weights{0.5f, 0.25f};
    Knot knot;
    LayerMask mask = LayerMask::Layer(3);
    AnimationCurve curve;

    // The strings given here are the names by which the tests look fields up, so a renamed entry
    // must be changed in the case tables too.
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

// Methods of every kind: only those without argument that are not static become buttons.
struct Pieces : Component {
    // Each counter belongs to one method, which lets a test tell exactly which one ran and how
    // often.
    int made = 0, applied = 0, level = 0;
    void MakePieces() { ++made; }
    void Apply() { ++applied; }
    void Fail() { throw std::runtime_error("no pieces"); }
    void SetLevel(int l) { level = l; }
    static void Reset() {}
    static void Reflect(TypeBuilder<Pieces>& b) {
        b.Method("MakePieces", &Pieces::MakePieces)
            .Method("Apply", &Pieces::Apply)
            .Method("Fail", &Pieces::Fail)
            .Method("SetLevel", &Pieces::SetLevel)
            .StaticMethod("Reset", &Pieces::Reset);
    }
};
// Registers "Apply" again: the button runs the derived one and shows once.
struct MorePieces : Pieces {
    // Raised in steps of 10 by the method registered as "Apply", while the inherited counter
    // applied stays at 0 if the derived one runs.
    int extra = 0;
    void Apply2() { extra += 10; }
    static void Reflect(TypeBuilder<MorePieces>& b) { b.Method("Apply", &MorePieces::Apply2); }
};

// Initialised before main starts the tests, so that the names of Mood are known when the first
// text is parsed.
const bool moodRegistered = [] {
    RegisterEnum<Mood>({{"Calm", 0}, {"Angry", 3}});
    return true;
}();

// The name must be registered in AllKinds::Reflect, because the result is dereferenced after the
// check. EXPECT is used since ASSERT works only in functions that return void.
const FieldInfo& Field(const char* name) {
    const FieldInfo* f = TypeInfo::Of<AllKinds>().FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}

class DebugInspectorTest : public TestSupport::EngineTest {
protected:
    // ImGui needs a display size, a time step and a built font atlas before its first NewFrame,
    // and with no backend here the fixture has to supply all three.
    DebugInspectorTest() {
        ctx = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a settings file no window layout is read from or written to disk, so runs do not
        // influence each other.
        io.IniFilename = nullptr;
        io.DisplaySize = {1024, 768};
        io.DeltaTime = 1.0f / 60;
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels is what builds the font atlas; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        holder = &Make("Holder");
        kinds = holder->Add<AllKinds>();
    }
    ~DebugInspectorTest() override { ImGui::DestroyContext(ctx); }

    // Reads the field's memory inside kinds, so it shows the current value whether Set or plain
    // code wrote it.
    std::string Text(const char* field) {
        const FieldInfo& f = Field(field);
        return DebugInspector::ValueText(*f.type, f.Address(kinds));
    }
    // Returns whether the text was accepted. If it was not, error receives the reason and the
    // field keeps its value.
    bool Set(const char* field, std::string_view text, std::string* error = nullptr) {
        const FieldInfo& f = Field(field);
        return DebugInspector::SetValueText(*f.type, f.Address(kinds), text, error);
    }
    // One ImGui frame with the inspector in it; returns the vertices drawn.
    int DrawFrame(DebugInspector& inspector) {
        ImGui::NewFrame();
        inspector.Draw();
        // Render also ends the frame. The draw data is valid from here until the next NewFrame,
        // which is why the count is read last.
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

    // The fixture destroys the context itself, while holder and kinds are only borrowed from the
    // scene.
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
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(Set(c.field, c.text, &error)) << c.field << ": " << error;
        // The shown text may be spelled differently from the typed one. What has to hold is that
        // feeding it back is accepted and gives the same text again.
        std::string shown = Text(c.field);
        // The shown text reads back to the same value.
        ASSERT_TRUE(Set(c.field, shown, &error)) << c.field << ": " << shown << ": " << error;
        EXPECT_EQ(Text(c.field), shown) << c.field;
    }
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -42);
    // 200 is above 127, so this also shows that the value is handled as unsigned.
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
    // The rows cover a wrong type, a fraction for an integer, a number over the limit of 255, a
    // vector with too few parts, an unknown enum name and a list with one bad element.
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
    // The list failed at its second element. Finding both old weights shows that the valid 1
    // before it was not written either.
    EXPECT_EQ(kinds->weights, (std::vector<float>{0.5f, 0.25f}));
}

TEST_F(DebugInspectorTest, ReferencesShowWhatTheyPointAt) {
    EXPECT_EQ(Text("camera"), "None");
    auto* cam = Make("Eye").Add<Camera>();
    kinds->camera = cam;
    EXPECT_EQ(Text("camera"), cam->ToString());
    // Nobody resets kinds->camera here; the reference itself has to notice that its target is
    // gone.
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
    // ImGui lays windows out partly from the previous frame, so a few frames are drawn and only
    // the last count is judged.
    for (int i = 0; i < 3; ++i) vertices = DrawFrame(inspector);
    EXPECT_GT(vertices, 500);
    // The lookup is by exact title, so the text must match the one the inspector gives its window.
    ImGuiWindow* window = ImGui::FindWindowByName("Inspector (F1)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);

    inspector.Select(&child);
    DrawFrame(inspector);
    EXPECT_EQ(inspector.selected(), &child);

    // A destroyed selection reads as none, and the panel draws on without it.
    DestroyNow(&child);
    EXPECT_EQ(inspector.selected(), nullptr);
    EXPECT_GT(DrawFrame(inspector), 0);
    inspector.Toggle();
    EXPECT_FALSE(inspector.IsOpen());
}

TEST_F(DebugInspectorTest, MethodButtonsRunThroughTheCallByNamePath) {
    auto names = [](const TypeInfo& t) {
        std::vector<std::string> out;
        for (const MethodInfo* m : DebugInspector::ButtonMethods(t)) out.push_back(m->name);
        return out;
    };
    EXPECT_EQ(names(TypeInfo::Of<Pieces>()), (std::vector<std::string>{"MakePieces", "Apply", "Fail"}));
    // Methods of the derived type come first, then those of the base. "Apply" is registered in
    // both and is listed once, at the derived type's place.
    EXPECT_EQ(names(TypeInfo::Of<MorePieces>()), (std::vector<std::string>{"Apply", "MakePieces", "Fail"}));
    EXPECT_TRUE(names(TypeInfo::Of<AllKinds>()).empty());

    auto* pieces = holder->Add<Pieces>();
    auto* more = Make("More").Add<MorePieces>();
    EXPECT_TRUE(DebugInspector::PressButton(*pieces, "MakePieces"));
    EXPECT_TRUE(DebugInspector::PressButton(*pieces, "Apply"));
    // On a MorePieces the name leads to Apply2, so extra becomes 10 and applied stays 0.
    EXPECT_TRUE(DebugInspector::PressButton(*more, "Apply"));
    EXPECT_EQ(pieces->made, 1);
    EXPECT_EQ(pieces->applied, 1);
    EXPECT_EQ(more->applied, 0);
    EXPECT_EQ(more->extra, 10);
    // Not buttons: a method with an argument, a static one, an unknown name.
    EXPECT_FALSE(DebugInspector::PressButton(*pieces, "SetLevel"));
    EXPECT_FALSE(DebugInspector::PressButton(*pieces, "Reset"));
    EXPECT_FALSE(DebugInspector::PressButton(*pieces, "Nothing"));
    // A method that throws is logged, as every call of user code is.
    EXPECT_TRUE(DebugInspector::PressButton(*pieces, "Fail"));
    EXPECT_TRUE(log.Contains("no pieces"));

}

// A scripted click: the pointer finds the button on the selected object's component and
// presses it, and the method runs once.
TEST_F(DebugInspectorTest, ClickingAMethodButtonRunsIt) {
    auto& workshop = Make("Workshop");
    auto* pieces = workshop.Add<Pieces>();
    DebugInspector inspector;
    inspector.SetOpen(true);
    inspector.Select(&workshop);
    // The windows have to be drawn before they can be found and have a position to aim at.
    for (int i = 0; i < 2; ++i) DrawFrame(inspector);
    EXPECT_EQ(pieces->made, 0) << "drawing clicks nothing";

    ImGuiWindow* fields = nullptr;
    // ImGui appends an id to the name of a child window, so only the beginning can be compared.
    for (ImGuiWindow* w : GImGui->Windows)
        if (std::string(w->Name).find("Inspector (F1)/fields") == 0) fields = w;
    ASSERT_NE(fields, nullptr);
    // The button's id on the stack the inspector builds: object, then component (the transform
    // is the first), then the method's name.
    int objectIndex = int(workshop.id().index), componentIndex = 2;
    // Each hash is seeded with the one before, as ImGui does for nested ids. The values must be
    // ints because their bytes are hashed, and the component index counts from 1, which makes
    // Pieces 2.
    ImGuiID id = ImHashData(&objectIndex, sizeof objectIndex, fields->ID);
    id = ImHashData(&componentIndex, sizeof componentIndex, id);
    const ImGuiID button = ImHashStr("MakePieces", 0, id);

    ImGuiIO& io = ImGui::GetIO();
    bool found = false;
    // Moves the pointer down the left side of the panel in steps of 3 pixels. Hovering is worked
    // out while drawing, so every position needs its own frame. The loop ends with the pointer
    // still on the button, ready for the click.
    for (float y = fields->Pos.y; y < fields->Pos.y + fields->Size.y && !found; y += 3) {
        io.MousePos = {fields->Pos.x + 14, y};
        DrawFrame(inspector);
        found = GImGui->HoveredId == button;
    }
    ASSERT_TRUE(found) << "the MakePieces button is drawn";
    // An ImGui button fires on release, so press and release need separate frames. The extra frame
    // afterwards would reveal a second run.
    io.MouseDown[0] = true;
    DrawFrame(inspector);
    io.MouseDown[0] = false;
    DrawFrame(inspector);
    DrawFrame(inspector);
    EXPECT_EQ(pieces->made, 1);
    EXPECT_EQ(pieces->applied, 0);
}

}  // namespace

// MorePieces names Pieces as its base, and through that link its button list also reaches
// MakePieces and Fail.
ENGINE_REGISTER(AllKinds, Engine::Component)
ENGINE_REGISTER(Pieces, Engine::Component)
ENGINE_REGISTER(MorePieces, Pieces)
