// The content types' reference (`armada --list-types`): each field with its value type, kind,
// default and description, a record's fields below it; and the game's own types describe every
// field they offer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/Tools/TypeCatalogue.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/TypeInfo.h"
#include "Engine/Math/Vec2.h"

namespace CatalogueFixture {

// Checks the text that TypeCatalogue::List produces and the descriptions it draws on. A small
// registered asset, with an enum and a nested record, gives the first test a listing to compare
// character by character. The second test goes through the registered types, descends into records
// and lists with a recursive helper, and gathers the paths of fields whose description is empty.
// It then looks up a fixed list of type names, so that a walk over too few types cannot pass.
enum class Mood { Calm = 0, Angry = 2 };

// Has no ENGINE_REGISTER line of its own: the listing reaches its fields through the fields of
// Sheet that hold it.
struct Stat {
    static void Reflect(Engine::RecordBuilder<Stat>& r) {
        // label goes without a description, so the expected listing has a line that ends after its
        // default. The second test leaves this namespace out and does not report it.
        r.Field("points", &Stat::points, "how many").Field("label", &Stat::label);
    }
    int32_t points = 3;
    std::string label = "hp";
};

class Sheet : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<Sheet>& t) {
        // Supplies the names the listing prints for mood: "choice of Calm, Angry", and "Angry" for
        // the default value 2.
        Engine::RegisterEnum<Mood>({{"Calm", 0}, {"Angry", 2}});
        t.Field("speed", &Sheet::speed, "metres per second")
            .Field("pause", &Sheet::pause, "seconds")
            .Field("reach", &Sheet::reach, "(nearest, farthest) metres")
            .Field("mood", &Sheet::mood, "how it looks at you")
            .Field("stat", &Sheet::stat)
            .Field("stats", &Sheet::stats, "one per level")
            .Method("Rest", &Sheet::Rest)
            .Method("Run", &Sheet::Run);
    }
    void Rest() {}
    void Run(float) {}
    float speed = 2.5f;
    float pause = 0.3f;
    Engine::Vec2 reach{0.1f, 20};
    // Angry has the value 2 but stands second, so a printer that took the value for a position in
    // the list of names would go wrong here.
    Mood mood = Mood::Angry;
    Stat stat;
    // Empty by default: the listing shows [] and prints the element's fields without defaults,
    // unlike those of stat, which show 3 and "hp".
    std::vector<Stat> stats;
};

}  // namespace CatalogueFixture

ENGINE_REGISTER(CatalogueFixture::Sheet, Engine::Asset)

namespace {

// The field, and the fields of the records it holds (itself, or a list's elements), that say
// nothing, as "Type.field.inner".
void Undescribed(const Engine::FieldInfo& field, const std::string& owner, std::vector<std::string>& out) {
    // The path grows with each level: "CatalogueFixture.Sheet", then
    // "CatalogueFixture.Sheet.stat", then "CatalogueFixture.Sheet.stat.label".
    const std::string name = owner + "." + field.name;
    if (field.description.empty()) out.push_back(name);
    // Lists are unwrapped until something else is found, so a list of lists of records is also
    // searched down to the record's fields.
    const Engine::ValueType* type = field.type;
    while (type->kind == Engine::ValueKind::List) type = type->element();
    // The descent ends at a type that is not a record, so it relies on records not containing
    // themselves, directly or through a list.
    if (type->kind == Engine::ValueKind::Record)
        for (const Engine::FieldInfo& inner : *type->recordFields()) Undescribed(inner, name, out);
}

TEST(TypeCatalogueTest, FieldsShowTheirKindDefaultAndDescription) {
    // The comparison is exact, so field order, indentation and number format all count. pause is a
    // float and must print as 0.3, not as the 0.30000001192092896 it becomes when widened to
    // double.
    EXPECT_EQ(TypeCatalogue::List("CatalogueFixture.Sheet"),
              "CatalogueFixture.Sheet : Engine.Asset\n"
              "  speed: float (number) = 2.5  -- metres per second\n"
              "  pause: float (number) = 0.3  -- seconds\n"
              "  reach: Vec2 (2D vector) = [0.1,20.0]  -- (nearest, farthest) metres\n"
              "  mood: CatalogueFixture.Mood (choice of Calm, Angry) = \"Angry\"  -- how it looks at you\n"
              "  stat: CatalogueFixture.Stat (record)\n"
              "    points: int32 (whole number) = 3  -- how many\n"
              "    label: text (text) = \"hp\"\n"
              "  stats: List<CatalogueFixture.Stat> (list) = []  -- one per level\n"
              "    points: int32 (whole number)  -- how many\n"
              "    label: text (text)\n"
              "  Rest()\n"
              "  Run(number)\n");
    EXPECT_EQ(TypeCatalogue::List("NoSuchTypeAnywhere"), "");
}

// Every type the program registers says what each of its fields means, so a new type cannot
// slip in undescribed: the game's, the AI layer's, the framework's and the engine's. This
// suite's own fixtures (types in a namespace whose name ends in "Fixture") are left out.
TEST(TypeCatalogueTest, EveryRegisteredTypeDescribesItsFields) {
    // Looks only at the part before the first dot: "CatalogueFixture.Sheet" is left out, while a
    // name without a dot, such as "Building", is kept.
    auto isFixture = [](const std::string& fullName) {
        const size_t dot = fullName.find('.');
        return dot != std::string::npos && fullName.substr(0, dot).ends_with("Fixture");
    };
    // Collects over all types before anything is checked, so one failing run names every bare
    // field.
    std::vector<std::string> bare;
    std::set<std::string> walked;
    for (const Engine::TypeInfo* type : Engine::TypeInfo::AllRegistered()) {
        const std::string& name = type->fullName();
        if (isFixture(name)) continue;
        walked.insert(name);
        for (const Engine::FieldInfo& f : type->fields()) Undescribed(f, name, bare);
    }
    std::string list;  // in full: the printer stops at 32 entries
    for (const std::string& field : bare) list += "\n  " + field;
    EXPECT_TRUE(bare.empty()) << "fields without a description:" << list;

    // The walk reached the types a level is made of, from every layer.
    const std::vector<std::string> reached = {
        "ZoomCamera", "CamY", "SetCameraPriorityOnGameWin", "CameraZoomData", "SetCameraPriorityAfter",
        "CameraConstantSimple", "DepthTexture", "SetCameraPriorityOnGameRun", "LookAtCamera", "ProjectileHub",
        "BotFightHub", "Building", "BotMergeHub", "MergerHub", "BoatMergeHub", "Point", "BakeNavMesh", "LevelEffects",
        "HaldenScripts.Linker", "SaveManager", "FightStartActivator", "ConfigLevel", "SetNullParentOnStart",
        "HaldenScripts.GameController", "BoatUiContainer", "BoatSpawner", "BoatContainer", "HaldenScripts.Boat",
        "BotMovement", "BotRoot", "BotData", "BladeTrail", "BotConfig", "FingerCursor", "BlockerSpawner", "Tutorial",
        "UIManager", "Tarn.Gameplay.Health", "Tarn.Gameplay.GameplaySettings", "Tarn.LevelsSwitcher",
        "Tarn.Utils.CoreSettings", "Tarn.Utilities.HapticSettings", "Tarn.UI.UISettings", "Tarn.Animations.TweenSettings",
        "Tarn.PoolType", "Tarn.PoolHub", "Tarn.Gameplay.HealthBar", "Tarn.UI.TarnButton", "Tarn.UI.BunchFlyingUIData",
        "Tarn.Gameplay.FlyingUISpawnSettings", "Tarn.Analytics", "Tarn.CheatConsole", "Engine.ServicesSettings",
        "Tarn.UI.GameFinishWindowsSwitcher", "AI.GeneralAISettings", "Tarn.Animations.TarnAnimation",
        "Tarn.ClaimRewardOnClick", "Tarn.UI.TrackableValueUI<float>", "Tarn.Common.Rotator", "Tarn.FlyingUISpawner",
        "Tarn.SmartDebris", "Tarn.Common.TransformHook", "Tarn.Utilities.FPSBooster", "Tarn.Utilities.TarnSwipes",
        "Gatherer", "Tarn.AIBase", "Beast", "GatherableResource", "GatheredText", "StockPile", "WoodDropper",
        "Tarn.Core.GameStateMachine", "Tarn.FXRenderTexture", "Tarn.FXRenderTextureParticle", "Tarn.FXRenderTextureType",
        "Tarn.Gameplay.Level", "Tarn.PunchAnimation", "Tarn.SceneTransitionAnimations", "Tarn.UI.LevelRewardLabel",
        "Tarn.UI.MoneyLabel", "Tarn.Window", "EnemyDetector", "DemoAgent", "Tarn.SoundBoard",
        "Tarn.ArraySpawner", "Engine.Tweening.AuthoredTween", "Engine.VirtualCamera", "Engine.FeedbackPunch",
        "Engine.AnimationControllerAsset", "Engine.Camera", "Engine.Light", "Engine.Material", "Engine.MeshAsset",
        "Engine.MeshView", "Engine.ParticleEffect", "Engine.PostProcessLayer", "Engine.RenderTarget", "Engine.RenderView",
        "Engine.SpriteView", "Engine.TrailEffect", "Engine.WorldText", "Engine.SoundClip", "Engine.SoundSource",
        "Engine.Canvas", "Engine.NavAgent", "Engine.NavSurface", "Engine.PhysicsSettings", "Engine.UiButton",
        "Engine.UiDragControl", "Engine.UiGraphic", "Engine.UiGroup", "Engine.UiImage", "Engine.UiRect",
        "Engine.UiRoundedImage", "Engine.UiScreenAnchors", "Engine.UiSlider", "Engine.UiText", "Engine.UiTexture",
    };
    std::vector<std::string> missed;
    for (const std::string& name : reached) {
        const Engine::TypeInfo* type = Engine::TypeInfo::Find(name);
        // The null check comes first because Find may know no such type. The type's own full name
        // is compared, not the string looked up, so a type that Find knows but the walk did not
        // visit is also missed.
        if (!type || !walked.contains(type->fullName())) missed.push_back(name);
    }
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // missing names.
    EXPECT_EQ(missed, std::vector<std::string>{});
}

}  // namespace
