/*
 * Exercises authored content from JSON text to live objects: assets, templates, scenes, references
 * between them and the checker that reports broken files. The fixture types cover the field kinds
 * and record what is called on them, and registration lets the JSON name them. Each ContentTest
 * has its own temporary content folder, into which the test writes files before it loads them by
 * name. Loading stops at the first problem with a ContentError, or a logged one for a scene
 * switch, while ContentLoader::Check collects the problems of the whole folder. The journal
 * pointer links the Noter components to the running test, so it is set and cleared with the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "Engine/Content/Assets.h"
#include "Engine/Content/AuthoredEvent.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"

using namespace Engine;

namespace ContentFixture {

// In JSON the values go by the names registered in kindNames below, not by these identifiers.
enum class Kind { Melee = 0, Range = 1 };

// A plain record stored inside its owner, with no identity of its own. Its Reflect gives the JSON
// keys, and the comparison lets a test check a whole row at once.
struct Row {
    int level = 0;
    float health = 0;
    std::vector<int> steps;
    static void Reflect(RecordBuilder<Row>& r) {
        r.Field("level", &Row::level).Field("health", &Row::health).Field("steps", &Row::steps);
    }
    bool operator==(const Row&) const = default;
};

class Catalogue : public Asset {
public:
    std::vector<Row> rows;
    float scale = 1;
    // Refers to its own type, which lets two files point at each other and form a cycle.
    Ptr<Catalogue> other;
    static void Reflect(TypeBuilder<Catalogue>& t) {
        t.Field("rows", &Catalogue::rows).Field("scale", &Catalogue::scale).Field("other", &Catalogue::other);
    }
};

// One field of every kind the content can hold.
class Everything : public Component {
public:
    // A field the JSON leaves out keeps its default. Body in kTemplate sets no i, and the
    // overrides test relies on finding 7 there.
    int i = 7;
    // Holds 0 to 255: the template's 200 fits, and a case with 300 must be reported as out of
    // range instead of wrapping to 44.
    uint8_t small = 1;
    float f = 0.5f;
    bool b = false;
    std::string s = "default";
    Kind kind = Kind::Melee;
    Vec2 v2;
    Vec3 v3;
    Quat q;
    Color c = Color::White();
    LayerMask mask;
    AnimationCurve curve;
    Ptr<SceneObject> object;
    Ptr<Everything> peer;
    Ptr<Catalogue> asset;
    Ptr<SceneObject> prefab;
    std::vector<Vec3> points;
    std::vector<Ptr<SceneObject>> list;
    Row row;
    std::array<int, 2> pair{};
    AuthoredEvent onClick;

    // Counts calls and is left out of Reflect, so it is neither read nor written as content and
    // starts at 0 in each copy.
    int pokes = 0;
    void Poke() { ++pokes; }
    void Add(int n) { pokes += n; }
    // Shared by all tests in the process, so a test that counts it must set it to 0 first.
    static int staticPokes;
    static void StaticPoke() { ++staticPokes; }

    // These names are the JSON keys and the method names an authored event may call. A key that
    // isn't listed is reported as an unknown field, so renaming one here means changing the JSON
    // below too.
    static void Reflect(TypeBuilder<Everything>& t) {
        t.Field("i", &Everything::i).Field("small", &Everything::small).Field("f", &Everything::f)
            .Field("b", &Everything::b).Field("s", &Everything::s).Field("kind", &Everything::kind)
            .Field("v2", &Everything::v2).Field("v3", &Everything::v3).Field("q", &Everything::q)
            .Field("c", &Everything::c).Field("mask", &Everything::mask).Field("curve", &Everything::curve)
            .Field("object", &Everything::object).Field("peer", &Everything::peer).Field("asset", &Everything::asset)
            .Field("prefab", &Everything::prefab).Field("points", &Everything::points).Field("list", &Everything::list)
            .Field("row", &Everything::row).Field("pair", &Everything::pair).Field("onClick", &Everything::onClick)
            .Method("Poke", &Everything::Poke).Method("Add", &Everything::Add).StaticMethod("StaticPoke", &Everything::StaticPoke);
    }
};
int Everything::staticPokes = 0;

// Points at the running test's event list and is null between tests, which is why Noter checks it
// before each write.
std::vector<std::string>* journal = nullptr;
class Noter : public Component {
public:
    // Must be filled from the JSON before OnCreated runs, as the expected "a.created" already
    // carries it.
    std::string label;
    void OnCreated() override {
        if (journal) journal->push_back(label + ".created");
    }
    void OnEnabled() override {
        if (journal) journal->push_back(label + ".enabled");
    }
    void OnFirstFrame() override {
        if (journal) journal->push_back(label + ".first");
    }
    static void Reflect(TypeBuilder<Noter>& t) { t.Field("label", &Noter::label); }
};

}  // namespace ContentFixture

using namespace ContentFixture;
// The JSON can then name the type in full, "ContentFixture.Catalogue", or in short, "Catalogue";
// the texts below use both.
ENGINE_REGISTER(ContentFixture::Catalogue, Engine::Asset)
ENGINE_REGISTER(ContentFixture::Everything, Engine::Component)
ENGINE_REGISTER(ContentFixture::Noter, Engine::Component)

namespace {

// The initialiser is there for its side effect: it registers the enum's names at program start,
// before a test reads a Kind. The bool only gives the call a place to run.
const bool kindNames = [] {
    RegisterEnum<Kind>({{"melee", 0}, {"range", 1}});
    return true;
}();

class ContentTest : public TestSupport::EngineTest {
protected:
    ContentTest() {
        // The folder comes first, since the build list is read from it. Reloading drops a list
        // left by an earlier test.
        Assets::SetContentFolder(dir.str());
        Scenes::ReloadBuildList();
        journal = &events;
    }
    ~ContentTest() override {
        // The order matters. The journal is cut off first, so nothing torn down can write to it.
        // The application goes next, while the folder and the event list still exist; left to the
        // base class, it would outlive both, as members are destroyed before the base.
        journal = nullptr;
        app.reset();
        Assets::SetContentFolder("");
    }
    TestSupport::TempDir dir;
    std::vector<std::string> events;
};

// Refers to "Second", which refers back to it, so a test that loads either one has to write both
// files.
const char* kCatalogue = R"({"$type": "ContentFixture.Catalogue", "scale": 2,
  "rows": [{"level": 0, "health": 100, "steps": [1, 2]}, {"level": 1, "health": 150.5}], "other": "Second"})";
const char* kSecond = R"({"$type": "Catalogue", "scale": 3, "other": "Catalogue"})";

TEST_F(ContentTest, AssetsLoadOnceByNameAndMayReferToEachOther) {
    dir.Write("Resources/Catalogue.json", kCatalogue);
    dir.Write("Resources/Second.json", kSecond);
    auto* a = Assets::Load<Catalogue>("Catalogue");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->scale, 2);
    ASSERT_EQ(a->rows.size(), 2u);
    EXPECT_EQ(a->rows[0], (Row{0, 100, {1, 2}}));
    EXPECT_EQ(a->rows[1].health, 150.5f);
    // The second load returns the same instance, not an equal copy, so a change made through one
    // pointer is seen through the other.
    EXPECT_EQ(Assets::Load<Catalogue>("Catalogue"), a);
    ASSERT_TRUE(a->other);
    EXPECT_EQ(a->other->other.Get(), a);  // a cycle of assets resolves to the shared instances
    // A name without a file gives null and no exception, and so does a name that tries to climb
    // out of the folder.
    EXPECT_EQ(Assets::Load<Catalogue>("Missing"), nullptr);
    EXPECT_EQ(Assets::Load<Catalogue>("../etc/passwd"), nullptr);
}

// Paths start at the template's root: "." is the root, "Body" its child, and a part after the
// colon picks a component. Root and child refer to each other, so neither can be resolved until
// both exist. "#outside" is a placeholder that WriteUnit replaces.
const char* kTemplate = R"({
  "name": "Unit", "tag": "Bot", "layer": 4,
  "components": [{"$type": "ContentFixture.Everything",
    "i": -3, "small": 200, "f": 1.25, "b": true, "s": "text \"quoted\"", "kind": "range",
    "v2": [1, 2], "v3": [1, 2, 3], "q": [0, 90, 0], "c": "#FF000080", "mask": ["Default", "Water"],
    "curve": [[0, 0, 0, 1], {"time": 1, "value": 1, "in": 1}],
    "object": "Body", "peer": "Body:ContentFixture.Everything", "asset": "Catalogue",
    "prefab": {"template": "Shot"}, "points": [[0, 0, 0], [1, 1, 1]], "list": [".", "Body", null],
    "row": {"level": 4, "steps": [9]}, "pair": [5, 6],
    "onClick": {"calls": [{"target": ".:Everything", "method": "Poke"}, {"target": "Body:Everything", "method": "Add", "intArg": 5},
                          {"staticType": "Everything", "method": "StaticPoke"}]}}],
  "children": [{"name": "Body", "position": [0, 1, 0], "scale": 2,
                "components": [{"$type": "Everything", "peer": ".:Everything", "object": "#outside"}]}]
})";

// Writes Unit with everything it refers to: the Shot template and the Catalogue asset, which in
// turn needs Second. Leaving one out would make loading Unit fail on a reference.
void WriteUnit(const TestSupport::TempDir& dir) {
    dir.Write("Resources/Catalogue.json", kCatalogue);
    dir.Write("Resources/Second.json", kSecond);
    dir.Write("Templates/Shot.json", R"({"name": "Shot", "components": [{"$type": "Everything", "i": 99}]})");
    std::string t = kTemplate;
    // "#outside" is not an id of the template: patch it to a plain inside path for this fixture.
    t.replace(t.find("#outside"), 8, ".");
    dir.Write("Templates/Unit.json", t);
}

TEST_F(ContentTest, EveryFieldKindReadsAndRoundTrips) {
    WriteUnit(dir);
    SceneObject* unit = Templates::Get("Unit");
    ASSERT_NE(unit, nullptr);
    auto* e = unit->Get<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(unit->tag(), "Bot");
    EXPECT_EQ(unit->layer(), 4);
    EXPECT_EQ(e->i, -3);
    EXPECT_EQ(e->small, 200);
    EXPECT_EQ(e->f, 1.25f);
    EXPECT_TRUE(e->b);
    EXPECT_EQ(e->s, "text \"quoted\"");
    EXPECT_EQ(e->kind, Kind::Range);
    EXPECT_EQ(e->v2, (Vec2{1, 2}));
    EXPECT_EQ(e->v3, (Vec3{1, 2, 3}));
    // The three numbers are angles in degrees: a quarter turn about the y axis carries forward
    // onto the x axis.
    EXPECT_NEAR((e->q * Vec3::Forward()).x, 1, 1e-5f);
    // The last hex pair is the alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(e->c.a, 128 / 255.0f, 1e-6f);
    // The names stand for layer numbers, Default for 0 and Water for 4, and a layer that isn't
    // named stays out.
    EXPECT_TRUE(e->mask.Contains(0) && e->mask.Contains(4) && !e->mask.Contains(1));
    EXPECT_NEAR(e->curve.Evaluate(0.5f), 0.5f, 0.2f);
    SceneObject* body = &unit->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(e->object.Get(), body);
    EXPECT_EQ(e->peer.Get(), body->Get<Everything>());
    EXPECT_EQ(e->asset.Get(), Assets::Load<Catalogue>("Catalogue"));
    EXPECT_EQ(e->prefab.Get(), Templates::Get("Shot"));
    EXPECT_EQ(e->points.size(), 2u);
    // Order and gaps are kept: the null entry stays as a third element instead of being dropped.
    EXPECT_EQ(e->list, (std::vector<Ptr<SceneObject>>{unit, body, nullptr}));
    EXPECT_EQ(e->row.level, 4);
    EXPECT_EQ(e->pair, (std::array<int, 2>{5, 6}));
    // A single number as the scale applies to all three axes.
    EXPECT_EQ(body->transform().localScale(), (Vec3{2, 2, 2}));

    // Written out and read back, the tree is the same.
    std::string written = ContentLoader::WriteTree(*unit);
    // The second tree goes into a scene of its own, apart from both the template and the current
    // scene.
    Scene aside("Aside", false);
    SceneObject& again = ContentLoader::ReadTree(written, "written", aside);
    EXPECT_EQ(ContentLoader::WriteTree(again), written);
    // Equal text alone can't show a field that was lost in both writes, so the objects are looked
    // at as well. The peer must be the new tree's own Body, not the template's.
    auto* e2 = again.Get<Everything>();
    EXPECT_EQ(e2->peer.Get(), again.transform().GetChild(0)->sceneObject().Get<Everything>());
    EXPECT_EQ(e2->prefab.Get(), Templates::Get("Shot"));
    EXPECT_EQ(e2->onClick.calls.size(), 3u);
}

TEST_F(ContentTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    WriteUnit(dir);
    Everything::staticPokes = 0;
    SceneObject* unit = Templates::Get("Unit");
    SceneObject& copy = Instantiate(*unit, Vec3{5, 0, 0}, Quat::Identity());
    auto* e = copy.Get<Everything>();
    SceneObject* body = &copy.transform().GetChild(0)->sceneObject();
    // The copy lands in the current scene, although the template it came from lives elsewhere.
    EXPECT_EQ(&copy.scene(), &scene());
    EXPECT_EQ(e->object.Get(), body);                      // its own child
    EXPECT_EQ(e->peer.Get(), body->Get<Everything>());
    EXPECT_EQ(body->Get<Everything>()->peer.Get(), e);
    EXPECT_EQ(e->prefab.Get(), Templates::Get("Shot"));    // outside: unchanged
    EXPECT_EQ(e->asset.Get(), Assets::Load<Catalogue>("Catalogue"));
    EXPECT_EQ(e->list[0].Get(), &copy);
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
    // The copy's position of (5, 0, 0) plus the child's own offset of (0, 1, 0).
    EXPECT_EQ(body->transform().position(), (Vec3{5, 1, 0}));

    // Authored calls of the copy reach the copy.
    e->onClick.Invoke();
    EXPECT_EQ(e->pokes, 1);
    EXPECT_EQ(body->Get<Everything>()->pokes, 5);
    EXPECT_EQ(Everything::staticPokes, 1);
    // Had the event kept the template's targets, the count would have gone up here and not on the
    // copy.
    EXPECT_EQ(unit->Get<Everything>()->pokes, 0);

    // A component overload returns the copy's counterpart.
    auto* shot = Instantiate(*Templates::Get("Shot")->Get<Everything>());
    EXPECT_EQ(shot->i, 99);
    EXPECT_NE(shot, Templates::Get("Shot")->Get<Everything>());
}

TEST_F(ContentTest, InstancesOfTemplatesTakeOverridesAndExtraChildren) {
    WriteUnit(dir);
    // Override keys use the template's own paths: with a colon they set fields of a component,
    // without one they set the object itself. The watcher shows two ways to reach into an instance
    // from outside: "#hero/Body" starts from an id, "Hero:Everything" from a root's name.
    dir.Write("Scenes/Level_1.json", R"({"objects": [
      {"template": "Unit", "name": "Hero", "id": "hero", "position": [1, 0, 0],
       "overrides": {"Body:Everything": {"i": 42}, "Body": {"active": false}, ".:Everything": {"s": "hero"}},
       "children": [{"name": "Hat"}]},
      {"name": "Watcher", "components": [{"$type": "Everything", "object": "#hero/Body", "peer": "Hero:Everything"}]}
    ]})");
    dir.Write("build.json", R"({"scenes": ["Level_1"]})");
    auto level = ContentLoader::LoadSceneFile("Level_1");
    ASSERT_EQ(level->roots().size(), 2u);
    SceneObject* hero = level->roots()[0];
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->Get<Everything>()->s, "hero");
    SceneObject& body = hero->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(body.Get<Everything>()->i, 42);
    EXPECT_FALSE(body.IsActiveSelf());
    // The template's Body and the added Hat: extra children join the existing ones and do not
    // replace them.
    EXPECT_EQ(hero->transform().childCount(), 2);
    auto* watcher = level->roots()[1]->Get<Everything>();
    EXPECT_EQ(watcher->object.Get(), &body);
    EXPECT_EQ(watcher->peer.Get(), hero->Get<Everything>());
    // The template itself is untouched.
    EXPECT_EQ(Templates::Get("Unit")->transform().GetChild(0)->sceneObject().Get<Everything>()->i, 7);
}

TEST_F(ContentTest, ASceneFileIsParsedOnceAndAgainWhenItsTextChanges) {
    const char* first = R"({"objects": [{"name": "A", "components": [{"$type": "Everything", "i": 1}]}]})";
    const char* second = R"({"objects": [{"name": "B", "components": [{"$type": "Everything", "i": 2}]}]})";
    dir.Write("Scenes/Level_1.json", first);
    const std::filesystem::path file = std::filesystem::path(dir.str()) / "Scenes" / "Level_1.json";

    auto a = ContentLoader::LoadSceneFile("Level_1");
    // Keeping this pointer also keeps the old parse alive, so a later one can't reuse its address
    // and the comparisons below are sound.
    std::shared_ptr<const Content::Json> parsed = Content::ParsedFile(file);
    a->roots()[0]->Get<Everything>()->i = 50;  // the built objects are copies, not the parse
    auto b = ContentLoader::LoadSceneFile("Level_1");
    EXPECT_EQ(Content::ParsedFile(file), parsed);  // not parsed again
    ASSERT_EQ(b->roots().size(), 1u);
    EXPECT_EQ(b->roots()[0]->Get<Everything>()->i, 1);

    // Same length, written at once: whatever the file's time says, the new text is read.
    dir.Write("Scenes/Level_1.json", second);
    auto c = ContentLoader::LoadSceneFile("Level_1");
    ASSERT_EQ(c->roots().size(), 1u);
    EXPECT_EQ(c->roots()[0]->name(), "B");
    EXPECT_EQ(c->roots()[0]->Get<Everything>()->i, 2);
    EXPECT_NE(Content::ParsedFile(file), parsed);

    // A broken file is an error every time and leaves no parse behind.
    dir.Write("Scenes/Level_1.json", "{\"objects\": [");
    // Loaded twice, because a failed parse that was remembered could make the second call behave
    // differently from the first.
    EXPECT_THROW(ContentLoader::LoadSceneFile("Level_1"), ContentError);
    EXPECT_THROW(ContentLoader::LoadSceneFile("Level_1"), ContentError);
}

TEST_F(ContentTest, SceneLoadsReplaceTheSceneAndRunLaunchHooksOnce) {
    dir.Write("Scenes/Boot.json", R"({"objects": [{"name": "A", "components": [{"$type": "ContentFixture.Noter", "label": "a"}]},
                                                  {"name": "B", "components": [{"$type": "Noter", "label": "b"}]}]})");
    dir.Write("Scenes/Level_2.json", R"({"objects": [{"name": "C", "components": [{"$type": "Noter", "label": "c"}]}]})");
    dir.Write("build.json", R"({"scenes": ["Boot", "Level_2"]})");
    int launches = 0;
    // The hook holds references to this test's locals. It runs during the first frame below, while
    // they are still there.
    app->AddLaunchHook([&] {
        ++launches;
        events.push_back("launch");
    });
    EXPECT_EQ(Scenes::BuildCount(), 2);
    Scenes::Load("Boot");
    // The switch is carried out by a frame, so the checks wait for one.
    Frames(1);
    EXPECT_EQ(scene().name(), "Boot");
    EXPECT_EQ(scene().buildIndex(), 0);
    // Each object is created and enabled before the next one is created, and the hook follows the
    // whole scene. No "first" entry is there yet: OnFirstFrame comes with the second frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled", "launch"}));
    Ptr<SceneObject> a(Scene::FindByName("A"));
    EXPECT_TRUE(a);
    Frames(1);
    EXPECT_EQ(events.back(), "b.first");

    Scenes::Load(1);
    Frames(1);
    // The pointer was set before the switch and now reads as null, since the object went with its
    // scene.
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(scene().name(), "Level_2");
    EXPECT_NE(Scene::FindByName("C"), nullptr);
    EXPECT_EQ(launches, 1);
}

TEST_F(ContentTest, AFailingSceneLoadKeepsTheCurrentScene) {
    dir.Write("Scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
    dir.Write("Scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"$type": "Nope"}]}]})");
    // The build list may also be a bare array, without the "scenes" key used elsewhere.
    dir.Write("build.json", R"(["Good", "Bad"])");
    Scenes::Load("Good");
    Frames(1);
    Scenes::Load("Bad");
    // The failure comes up inside the frame and is logged instead of thrown, so the test carries
    // on and can look at the scene that stayed.
    Frames(1);
    EXPECT_EQ(scene().name(), "Good");
    EXPECT_NE(Scene::FindByName("Keep"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Bad.json: /objects/0/components/0/$type: unknown type \"Nope\""), 1);
    // A name missing from the list is refused by the call itself: the error is in the log without
    // another frame.
    Scenes::Load("NotListed");
    EXPECT_EQ(log.Count(LogLevel::Error, "not in the build list"), 1);
}

TEST_F(ContentTest, BrokenFilesNameTheFileThePathAndTheProblem) {
    dir.Write("Resources/Catalogue.json", kCatalogue);
    dir.Write("Resources/Second.json", kSecond);
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "T", "components": [)", "invalid JSON"},
        {R"({"name": "T", "components": [{"$type": "Nope"}]})", "/components/0/$type: unknown type \"Nope\""},
        {R"({"name": "T", "components": [{"$type": "Everything", "wat": 1}]})", "/components/0/wat: unknown field \"wat\""},
        {R"({"name": "T", "components": [{"$type": "Everything", "i": "x"}]})", "/components/0/i: expected an integer, found a text"},
        {R"({"name": "T", "components": [{"$type": "Everything", "i": 1.5}]})", "/components/0/i: expected an integer"},
        {R"({"name": "T", "components": [{"$type": "Everything", "small": 300}]})", "out of range"},
        {R"({"name": "T", "components": [{"$type": "Everything", "kind": "archer"}]})", "\"archer\" is not a value"},
        {R"({"name": "T", "components": [{"$type": "Everything", "v3": [1, 2]}]})", "/components/0/v3: expected [x, y, z]"},
        {R"({"name": "T", "components": [{"$type": "Everything", "object": "Nowhere"}]})", "/components/0/object: dangling reference"},
        {R"({"name": "T", "components": [{"$type": "Everything", "asset": "NoSuchAsset"}]})", "no asset named \"NoSuchAsset\""},
        {R"({"name": "T", "components": [{"$type": "Everything", "peer": "."}]})", ""},
        {R"({"name": "T", "children": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "/children/1/id: duplicate id \"x\""},
        {R"({"name": "T", "colour": 1})", "/colour: unknown object property"},
        {R"({"name": "T", "components": [{"$type": "Catalogue"}]})", "is not a component type"},
        {R"({"template": "Loop"})", "cycle of template instances"},
    };
    // Loop is an instance of Loop2, which is an instance of Loop. Without a check for this,
    // building either would never end.
    dir.Write("Templates/Loop.json", R"({"template": "Loop2"})");
    dir.Write("Templates/Loop2.json", R"({"template": "Loop"})");
    for (const Case& c : cases) {
        // New for each case, so a tree left half built by one error can't affect the next case.
        Scene aside("Aside", false);
        if (std::string(c.message).empty()) {
            // A peer given as "." resolves to the first Everything on the root: valid.
            EXPECT_NO_THROW(ContentLoader::ReadTree(c.json, "case.json", aside)) << c.json;
            continue;
        }
        try {
            ContentLoader::ReadTree(c.json, "case.json", aside);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ContentError& e) {
            std::string what = e.what();
            // Any JSON file name will do, as a problem can lie in a file that case.json pulls in,
            // such as Loop.json.
            EXPECT_NE(what.find(".json: "), std::string::npos) << "the message names no file: " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST_F(ContentTest, TheCheckerReportsEveryBrokenFile) {
    WriteUnit(dir);
    dir.Write("Scenes/Level_1.json", R"({"objects": [{"template": "Unit"}]})");
    dir.Write("Scenes/Broken.json", R"({"objects": [{"template": "NoSuch"}]})");
    dir.Write("Templates/Bad.json", R"({"components": [{"$type": "Everything", "onClick": {"calls": [{"target": ".", "method": ""}]}}]})");
    // Of the three problems, Broken.json isn't in this list and is reported all the same, so the
    // checker looks at the whole Scenes folder. Gone is the reverse, listed but without a file.
    // The third is the call in Bad.json without a method.
    dir.Write("build.json", R"({"scenes": ["Level_1", "Gone"]})");
    auto problems = ContentLoader::Check(dir.str());
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 3u) << all;
    EXPECT_NE(all.find("Broken.json: /objects/0/template: no template named \"NoSuch\""), std::string::npos) << all;
    EXPECT_NE(all.find("names no method"), std::string::npos) << all;
    EXPECT_NE(all.find("no scene file for \"Gone\""), std::string::npos) << all;
}

}  // namespace

namespace {

TEST_F(ContentTest, TemplatesInSubfoldersLoadButNamesNeverLeaveTheFolder) {
    dir.Write("Templates/Units/Melee_0.json", R"({"name": "Melee", "components": [{"$type": "Everything", "i": 3}]})");
    // A real file just outside Templates, so "../Outside" would find something if climbing were
    // possible. In the same way, "Units//Melee_0" is refused for its spelling, although the file
    // it hints at exists.
    dir.Write("Outside.json", R"({"name": "Outside"})");
    SceneObject* melee = Templates::Get("Units/Melee_0");
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->Get<Everything>()->i, 3);
    for (const char* bad : {"../Outside", "Units/../../Outside", "/Units/Melee_0", "Units/", "Units//Melee_0", "Units\\Melee_0", "C:Outside", ""})
        EXPECT_EQ(Templates::Get(bad), nullptr) << bad;
    dir.Write("build.json", R"({"scenes": ["A"]})");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("Templates/Units/Broken.json", R"({"name": "Broken", "components": [{"$type": "NoSuchType"}]})");
    auto problems = ContentLoader::Check(dir.str());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos) << problems[0];
}

// Every problem of a file is reported, each once, as "file: path: reason", sorted by file.
TEST_F(ContentTest, TheCheckerReportsEveryProblemOfAFileOnce) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    // The number of problems must equal the number of expected texts, which rules out extras, and
    // each text must occur in exactly one problem, which rules out missing and repeated ones.
    struct Case {
        const char* name;
        Files files;
        std::vector<std::string> expected;  // substrings, each of exactly one problem
    };
    // The least folder without problems. A case's files are written after these, so its own
    // Scenes/A.json replaces this one.
    const Files base = {{"build.json", R"({"scenes": ["A"]})"}, {"Scenes/A.json", R"({"objects": []})"}};
    const std::vector<Case> cases = {
        {"a typo, a wrong type, a missing template and a dangling path in one template",
         {{"Templates/T.json", R"({"name": "T", "colour": 1, "components": [{"$type": "Everything", "idx": 3, "f": "fast",
             "prefab": {"template": "NoSuch"}, "object": "Nowhere", "i": 2.5}]})"}},
         {"T.json: /colour: unknown object property", "T.json: /components/0/idx: unknown field",
          "T.json: /components/0/f: expected a number", "T.json: /components/0/i: expected an integer",
          "T.json: /components/0/prefab: no template named \"NoSuch\"", "T.json: /components/0/object: dangling reference"}},
        {"problems in list elements, a record and a second component",
         {{"Templates/L.json", R"({"name": "L", "components": [{"$type": "Everything", "points": [[1, 2, 3], "x", [1]],
             "row": {"level": "one", "depth": 2}}, {"$type": "NoSuchType"}]})"}},
         {"L.json: /components/0/points/1: expected [x, y, z]", "L.json: /components/0/points/2: expected [x, y, z]",
          "L.json: /components/0/row/level: expected an integer", "L.json: /components/0/row/depth: unknown field",
          "L.json: /components/1/$type"}},
        {"an asset with a typo, a wrong type and a missing asset",
         {{"Resources/Cat.json", R"({"$type": "Catalogue", "scael": 2, "rows": 3, "other": "Gone"})"}},
         {"Cat.json: /scael: unknown field", "Cat.json: /rows: expected an array", "Cat.json: /other: no asset named \"Gone\""}},
        {"a broken template used by several objects of two scenes: its problems once, then the scenes'",
         {{"Templates/Bad.json", R"({"name": "Bad", "components": [{"$type": "NoSuchType"}]})"},
          {"Scenes/A.json", R"({"objects": [{"template": "Bad"}, {"template": "Bad"}, {"name": "X", "size": 2},
             {"template": "Bad"}]})"},
          {"Scenes/B.json", R"({"objects": [{"template": "Bad"}, {"template": "Bad"}]})"}},
         {"Bad.json: /components/0/$type", "A.json: /objects/2/size: unknown object property"}},
        {"objects of a scene, their children, ids and references",
         {{"Scenes/A.json", R"({"objects": [{"name": "R", "id": "r", "children": [{"name": "C", "id": "r"},
             {"name": "D", "components": [{"$type": "Everything", "peer": "R/Gone"}]}]}], "extra": 1})"}},
         {"A.json: /extra: unknown scene property", "A.json: /objects/0/children/0/id: duplicate id \"r\"",
          "A.json: /objects/0/children/1/components/0/peer: dangling reference"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate folder per case, passed straight to Check; the fixture's own stays empty.
        // Files of one case would otherwise show up as problems in the next.
        TestSupport::TempDir folder;
        for (auto& [name, text] : base) folder.Write(name, text);
        for (auto& [name, text] : c.files) folder.Write(name, text);
        const std::vector<std::string> problems = ContentLoader::Check(folder.str());
        std::string all;
        for (auto& p : problems) all += p + "\n";
        EXPECT_EQ(problems.size(), c.expected.size()) << all;
        for (const std::string& e : c.expected) {
            size_t hits = 0;
            for (auto& p : problems) hits += p.find(e) != std::string::npos;
            EXPECT_EQ(hits, 1u) << e << "\n" << all;
        }
        // Written as i + 1 < size, because size() - 1 would wrap around to a huge number for an
        // empty list.
        for (size_t i = 0; i + 1 < problems.size(); ++i) {
            // The part before the first ": " is the file's path. Several problems of one file
            // share it, so neighbours may be equal.
            const std::string a = problems[i].substr(0, problems[i].find(": "));
            const std::string b = problems[i + 1].substr(0, problems[i + 1].find(": "));
            EXPECT_LE(a, b) << "not sorted by file:\n" << all;
            EXPECT_EQ(a.find(folder.str()), 0u) << "the problem names no file of the folder: " << problems[i];
        }
    }
}

// Loading outside the checker stops at the first problem of a file and keeps nothing of it.
TEST_F(ContentTest, LoadingStopsAtTheFirstProblemOfAFile) {
    // Both fields are wrong, and f is the one reported; no trace of i may appear in the message.
    dir.Write("Templates/Two.json", R"({"name": "Two", "components": [{"$type": "Everything", "f": "fast", "i": "many"}]})");
    try {
        Templates::Get("Two");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("/components/0/f: expected a number"), std::string::npos) << what;
        EXPECT_EQ(what.find("/i"), std::string::npos) << "one problem only: " << what;
    }
    // The template was under construction when the error came, and nothing of it may stay in the
    // store, where a later lookup could find it.
    EXPECT_TRUE(Templates::Store().roots().empty());
}

// A scene is named by the build list or by code, and is only ever a file of the Scenes folder:
// names that would climb out, go into another folder or hide a NUL are refused before any
// file is looked for, even when a file of the shortened name exists.
TEST_F(ContentTest, SceneNamesThatLeaveTheScenesFolderAreRefused) {
    dir.Write("Scenes/Boot.json", R"({"objects": []})");
    // A file without an extension, as bait for the case with a NUL. Its length of 10 keeps the NUL
    // inside the name; a path cut off there would end at "Scenes/Boot" and open this file.
    dir.Write("Scenes/Boot", R"({"objects": []})");
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\" is not a scene name"},
        {"../Boot", "\"../Boot\" is not a scene name"},
        {"Sub/Boot", "\"Sub/Boot\" is not a scene name"},
        {std::string("Boot\0.json", 10), "\"Boot\\0.json\" is not a scene name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        try {
            ContentLoader::LoadSceneFile(c.first);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // The whole message is compared, not a part, which also pins down that a NUL in the
            // name is shown as \0.
            EXPECT_EQ(std::string(e.what()), c.second);
        }
    }
    EXPECT_NE(ContentLoader::LoadSceneFile("Boot"), nullptr);
}

// The game reads the build list with the checker's size limit: an oversized one is not read at
// all (a sparse file, so the test takes no room on disk).
TEST_F(ContentTest, AnOversizedBuildListIsRefusedByTheGameAsByTheChecker) {
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("build.json", R"({"scenes": ["A"]})");
    // 64 MiB plus one byte is 67108865, one over the limit. The file still begins with the valid
    // list from above, so the size is what gets it refused.
    std::filesystem::resize_file(dir.path() / "build.json", (uintmax_t(64) << 20) + 1);
    const std::string refused = (dir.path() / "build.json").string() + ": the file has 67108865 bytes, more than the 67108864 allowed";
    // Read again because the fixture's constructor did so before this file existed. The refusal
    // leaves an empty list and a log entry, with no exception.
    Scenes::ReloadBuildList();
    EXPECT_EQ(Scenes::BuildCount(), 0);
    EXPECT_TRUE(log.Contains("The build list can't be read: " + refused));
    const auto problems = ContentLoader::Check(dir.str());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], refused);
}

TEST_F(ContentTest, ContentRulesRunAfterTheFileChecksAndReportWhatTheyThrow) {
    dir.Write("build.json", R"({"scenes": ["A"]})");
    dir.Write("Scenes/A.json", R"({"objects": []})");
    dir.Write("Resources/Catalogue.json", kCatalogue);
    dir.Write("Resources/Second.json", kSecond);
    // Static, because the rule stays registered after the test and its lambda captures nothing.
    // They are set anew on each run, since statics keep their values if the test is repeated in
    // one process.
    static int calls = 0;
    static bool active = false;
    calls = 0;
    active = true;
    static bool added = false;
    // Registers the rule once per process; a second copy would raise the number of calls and
    // repeat the problems.
    if (!added) {
        added = true;
        ContentLoader::AddRule("fixture rule", [](std::vector<std::string>& problems) {
            // Later checks by other tests still call the rule, and this makes it do nothing for
            // them.
            if (!active) return;
            ++calls;
            auto* c = Assets::Load<Catalogue>("Catalogue");
            // The catalogue's scale is 2, so this problem is added. The throw after it must not
            // lose it: both come back, the thrown one with the rule's name in front.
            if (c && c->scale != 3) problems.push_back("Catalogue: scale must be 3");
            throw std::runtime_error("second half failed");
        });
    }
    auto problems = ContentLoader::Check(dir.str());
    // Switched off before the expectations, so the rule is quiet for other tests whatever they
    // find.
    active = false;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(problems, (std::vector<std::string>{"Catalogue: scale must be 3", "fixture rule: second half failed"}));
}

}  // namespace
