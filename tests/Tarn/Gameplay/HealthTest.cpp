/*
 * Exercises Health in a live test scene by damaging, healing and killing units, then checking
 * points, event order, spawned effects, material colours and object removal. The fixture installs
 * settings, two effect templates and a report handler before each test, and its destructor undoes
 * the static parts. MakeUnit configures an inactive object and then activates it, which is when
 * Health sets itself up. Event handlers and newly created effect copies append to the same
 * journal, so a single vector shows how events and spawns interleave. Time moves in steps of 1/32
 * s, which lets the timing tests count frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Tweening/Tweening.h"
#include "Tarn/Core/GameplaySettings.h"
#include "Tarn/Gameplay/GrayDeathReporter.h"
#include "Tarn/Gameplay/Health.h"
#include "Tarn/Gameplay/UnitRootView.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;
using Tarn::Gameplay::GrayDeathReporter;
using Tarn::Gameplay::Health;

// Marks the copies of an effect template, and notes each copy's birth.
class HealthTestEffect : public Component {
public:
    // Null turns the noting off. The fixture points this at its own vector and must reset it
    // before that vector dies, since effects may be created at other times.
    static inline std::vector<std::string>* journal = nullptr;
    std::string kind;
    static void Reflect(TypeBuilder<HealthTestEffect>& t) { t.Field("kind", &HealthTestEffect::kind); }
    void OnCreated() override {
        // The journal entries "hit effect" and "death effect" depend on a copy already having its
        // template's kind when this runs.
        if (journal) journal->push_back(kind + " effect");
    }
};
ENGINE_REGISTER(HealthTestEffect, Component)

namespace {

// A unit root as a game would have one.
class FakeUnitRoot : public Component, public Tarn::Gameplay::UnitRootView {
public:
    bool enemy = false;
    Material* material = nullptr;
    bool IsEnemyUnit() const override { return enemy; }
    Material* EnemyMaterial() const override { return material; }
};

constexpr double kFrame = 1.0 / 32;  // exact in binary: frame counts give exact times

// Static because the handler is installed as a plain function with no fixture to capture. The list
// therefore outlives a test and has to be cleared before each use.
struct Reports {
    static inline std::vector<bool> sides;
    static void Record(bool enemy) { sides.push_back(enemy); }
};

class HealthTest : public TarnTests::TarnTest {
protected:
    // The templates are built before the journal is attached, so nothing they do on creation can
    // be noted.
    HealthTest() {
        settings = &Assets::Add<Tarn::Gameplay::GameplaySettings>("GameplaySettings");
        settings->grayDeathColor = {0.5f, 0.5f, 0.5f, 1};
        // One second is 32 frames of kFrame, the figure behind the frame counts in the tint test.
        settings->grayDeathDuration = 1;
        settings->grayCorpseLifetime = 2;
        for (const char* kind : {"hit", "death"}) {
            SceneObject& t = Templates::Store().Create(kind);
            t.Add<HealthTestEffect>()->kind = kind;
            (std::string(kind) == "hit" ? hitTemplate : deathTemplate) = &t;
        }
        HealthTestEffect::journal = &journal;
        // The handler is process-wide, so the former one is kept and put back by the destructor.
        previousReporter = GrayDeathReporter::Get();
        GrayDeathReporter::Set(&Reports::Record);
        Reports::sides.clear();
    }
    // This body runs before the members are destroyed, so the static journal pointer is cleared
    // while the vector still exists. The time scale needs resetting because the two-clocks test
    // ends with it at 0.
    ~HealthTest() override {
        HealthTestEffect::journal = nullptr;
        GrayDeathReporter::Set(previousReporter);
        Time::SetScale(1);
    }

    // The raw pointers dangle once the object is removed. After a frame in which the unit may have
    // died, test alive before touching them.
    struct Unit {
        Health* health;
        MeshView* view;
        SceneObject* object;
        Ptr<Health> alive;  // reads null once the object is gone
    };
    struct Options {
        float maxPoints = 10;
        bool gray = false;
        bool blink = false;
        bool effects = true;
        FakeUnitRoot* root = nullptr;
    };

    // Health is configured before it comes alive, as content would have it.
    Unit MakeUnit(Options o) {
        // Created inactive, so activation at the end sees the finished configuration.
        SceneObject& object = Make("Unit", nullptr, false);
        // Away from the origin, so an effect spawned at the default position would be noticed.
        object.transform().SetPosition({3, 0, 4});
        auto* view = object.Add<MeshView>();
        // Units made here start from the same material, which lets a test tell a change to one
        // unit from a change to the shared asset.
        view->SetMaterial(&shared);
        auto* health = object.Add<Health>();
        health->_maxPoints = o.maxPoints;
        health->_isGrayOnDie = o.gray;
        health->_isBlinkOnDamage = o.blink;
        health->_renderer.emplace_back(view);
        if (o.effects) {
            health->_hitEffect = hitTemplate;
            health->_deathEffect = deathTemplate;
        }
        // Creation fills the points from _maxPoints, so a maximum set after this line would not be
        // reflected in them.
        object.SetActive(true);
        return {health, view, &object, Ptr<Health>(health)};
    }
    // Called after MakeUnit, so the PointsChanged raised on creation stays out of the journal. The
    // lambdas capture the fixture and write to its journal.
    void Listen(Health& h) {
        h.PointsChanged.Add(&journal, [this] { journal.push_back("PointsChanged"); });
        h.Died.Add(&journal, [this] { journal.push_back("Died"); });
        h.Damaged.Add(&journal, [this] { journal.push_back("Damaged"); });
    }
    // Counts copies in the scene only: tests expect 0 here while both templates exist in the
    // store.
    int Effects(const std::string& kind) {
        int n = 0;
        for (auto* e : Scene::FindAll<HealthTestEffect>())
            if (e->kind == kind) ++n;
        return n;
    }
    // Hides the base overload, so tests in this fixture cannot step with another frame length by
    // accident. The qualified call is needed to reach the hidden one.
    void Frames(int n) { TarnTest::Frames(n, kFrame); }
    // Read through the view, so it gives the colour this unit shows, which can differ from that of
    // the shared material.
    static Color Emission(MeshView* v) { return v->GetColor(Material::kEmissionColor); }

    Tarn::Gameplay::GameplaySettings* settings = nullptr;
    SceneObject* hitTemplate = nullptr;
    SceneObject* deathTemplate = nullptr;
    Material shared;
    std::vector<std::string> journal;
    GrayDeathReporter::Handler previousReporter = nullptr;
};

// The handler is added before activation; added later, it would miss the announcement made during
// creation.
TEST_F(HealthTest, CreationFillsThePointsAndAnnouncesThem) {
    SceneObject& object = Make("Unit", nullptr, false);
    auto* health = object.Add<Health>();
    health->_maxPoints = 40;
    int changes = 0;
    health->PointsChanged.Add(&changes, [&] { ++changes; });
    object.SetActive(true);
    EXPECT_EQ(health->CurrentPoints(), 40);
    EXPECT_EQ(health->_debugCurrentPoints, 40);
    EXPECT_EQ(changes, 1);
}

// (points, damages in turn, grey) -> (points after, events in order, effects, death kind).
enum class Death { None, Immediate, Gray };
// For an immediate death the journal may leave out the closing "death effect", which the test loop
// appends. A grey death must not have one at this stage.
struct DamageRow {
    const char* name;
    float points;
    std::vector<float> damages;
    bool gray;
    float after;
    std::vector<std::string> journal;
    Death death;
};

TEST_F(HealthTest, ApplyDamageTable) {
    const std::vector<std::string> lethal{"PointsChanged", "Died"};
    // Points are not clamped at zero: 10 - 25 leaves -15. Once they are at or below zero, further
    // damage is ignored, so 12, 5, 100 against 10 points ends at -2 with a single PointsChanged
    // and a single Died.
    const DamageRow rows[] = {
        {"equal to the points kills", 10, {10}, false, 0, lethal, Death::Immediate},
        {"larger leaves negative points", 10, {25}, false, -15, lethal, Death::Immediate},
        {"larger, greyed out", 10, {25}, true, -15, lethal, Death::Gray},
        {"a dead object takes nothing more", 10, {12, 5, 100}, false, -2, lethal, Death::Immediate},
        {"a grey corpse takes nothing more", 10, {10, 3}, true, 0, lethal, Death::Gray},
        {"non-lethal", 10, {4}, false, 6, {"PointsChanged", "hit effect", "Damaged"}, Death::None},
        {"two non-lethal hits", 10, {4, 5}, true, 1,
         {"PointsChanged", "hit effect", "Damaged", "PointsChanged", "hit effect", "Damaged"}, Death::None},
        {"a hit then the kill", 10, {4, 6}, false, 0,
         {"PointsChanged", "hit effect", "Damaged", "PointsChanged", "Died", "death effect"}, Death::Immediate},
    };
    for (const DamageRow& row : rows) {
        SCOPED_TRACE(row.name);
        Unit u = MakeUnit({.maxPoints = row.points, .gray = row.gray});
        journal.clear();
        Listen(*u.health);
        // All hits land within one frame. A unit killed by the first still exists for the later
        // ones and for the reads below, because removal waits for the end of the frame.
        for (float d : row.damages) u.health->ApplyDamage(d);

        EXPECT_EQ(u.health->CurrentPoints(), row.after);
        EXPECT_EQ(u.health->_debugCurrentPoints, row.after);
        std::vector<std::string> expected = row.journal;
        // Turns lethal into PointsChanged, Died, death effect for an immediate death. The row that
        // already ends with the effect is left as it is.
        if (row.death == Death::Immediate && expected.back() != "death effect") expected.push_back("death effect");
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(Effects("death"), row.death == Death::Immediate ? 1 : 0);
        Frames(1);
        // Immediate death removes the object at the end of the frame; a grey corpse stays.
        EXPECT_EQ(u.alive == nullptr, row.death == Death::Immediate);
        if (row.death == Death::Gray) {
            EXPECT_TRUE(u.object->IsActiveSelf());
        }
        // Effects counts the whole scene, so copies left over from this row would spoil the count
        // in the next.
        for (auto* e : Scene::FindAll<HealthTestEffect>()) DestroyNow(&e->sceneObject());
        // After an immediate death the object is already gone and u.object dangles, so only
        // survivors are destroyed by hand.
        if (row.death != Death::Immediate) DestroyNow(u.object);
        // A grey corpse still has its tint and removal under way; they must not run on into the
        // next row.
        Tweening::KillAll();
    }
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(HealthTest, NonPositiveAmountsFailWithTheirMessageAndChangeNothing) {
    struct Case {
        const char* message;
        void (*call)(Health&, float);
        float amount;
    };
    const Case cases[] = {
        {"Damage points should be positive!", [](Health& h, float v) { h.ApplyDamage(v); }, 0},
        {"Damage points should be positive!", [](Health& h, float v) { h.ApplyDamage(v); }, -3},
        {"Heal points should be positive!", [](Health& h, float v) { h.Heal(v); }, 0},
        {"Heal points should be positive!", [](Health& h, float v) { h.Heal(v); }, -1},
        {"Max points should be positive!", [](Health& h, float v) { h.SetMaxPoints(v, true); }, 0},
        {"Max points should be positive!", [](Health& h, float v) { h.SetMaxPoints(v); }, -8},
    };
    Unit u = MakeUnit({.maxPoints = 10});
    // Leaves 7 of 10 points, a value that differs from both zero and the maximum, so an unwanted
    // refill, clamp or subtraction would show.
    u.health->ApplyDamage(3);
    Listen(*u.health);
    // Drops the "hit effect" noted by the setup hit, so the final emptiness check covers the
    // rejected calls alone.
    journal.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call(*u.health, c.amount);
            // Reached only when the call returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(u.health->CurrentPoints(), 7);
        EXPECT_EQ(u.health->MaxPoints(), 10);
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(HealthTest, AHitFlashesTheUnitsOwnMaterialOnceEveryFourTenths) {
    Unit u = MakeUnit({.blink = true, .effects = false});
    // A control unit with the same material that is never hit.
    Unit other = MakeUnit({.blink = true, .effects = false});
    const Color black = Color::Black();
    ASSERT_EQ(Emission(u.view), black);

    u.health->ApplyDamage(1);
    Frames(3);  // a hit 3/32 s into the flash does not start another
    u.health->ApplyDamage(1);
    Frames(3);  // 6/32 s: close to the peak
    EXPECT_GT(Emission(u.view).r, 0.8f);
    EXPECT_EQ(Emission(other.view), black);  // the shared material is left alone
    EXPECT_EQ(shared.GetColor(Material::kEmissionColor), black);

    // Had the hit at 3/32 s started a flash, it would be 11/32 s (about 0.34 s) old here, short of
    // 0.4 s, and the tween check would still find it running.
    Frames(8);  // 14/32 s: the first flash is over, and no second one was started
    EXPECT_EQ(Emission(u.view), black);
    EXPECT_FALSE(Tweening::IsTweening(*u.view));

    // The first hit is now 14/32 s, or 0.4375 s, in the past.
    u.health->ApplyDamage(1);  // after 0.4 s a hit flashes again
    Frames(6);
    EXPECT_GT(Emission(u.view).r, 0.8f);
    Frames(8);
    EXPECT_EQ(Emission(u.view), black);
}

TEST_F(HealthTest, ANonLethalHitSpawnsThenFlashesThenAnnounces) {
    Unit u = MakeUnit({.blink = true});
    // Each start value is the opposite of the expected one or impossible, so a handler that never
    // runs fails the test.
    bool tweeningAtChange = true, tweeningAtDamaged = false;
    int effectsAtChange = -1, effectsAtDamaged = -1;
    u.health->PointsChanged.Add(&journal, [&] {
        tweeningAtChange = Tweening::IsTweening(*u.view);
        effectsAtChange = Effects("hit");
    });
    u.health->Damaged.Add(&journal, [&] {
        tweeningAtDamaged = Tweening::IsTweening(*u.view);
        effectsAtDamaged = Effects("hit");
    });
    // Handlers run inside this call, so the captured values can be checked straight afterwards
    // without stepping a frame.
    u.health->ApplyDamage(2);
    EXPECT_FALSE(tweeningAtChange);
    EXPECT_EQ(effectsAtChange, 0);
    EXPECT_TRUE(tweeningAtDamaged);
    EXPECT_EQ(effectsAtDamaged, 1);

    // The copy stands where the object stood, with no parent.
    auto* effect = Scene::FindFirst<HealthTestEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vec3(3, 0, 4));
    EXPECT_EQ(effect->transform().parent(), nullptr);
}

TEST_F(HealthTest, HealingMaximaAndDirectWrites) {
    Unit u = MakeUnit({.maxPoints = 10});
    Listen(*u.health);
    journal.clear();

    // Leaves 4 points; healing by 100 would reach 104 without the limit.
    u.health->ApplyDamage(6);
    u.health->Heal(100);  // stops at the maximum
    EXPECT_EQ(u.health->CurrentPoints(), 10);

    u.health->SetMaxPoints(4);  // no refill: the points now exceed the maximum
    EXPECT_EQ(u.health->MaxPoints(), 4);
    EXPECT_EQ(u.health->CurrentPoints(), 10);
    // The sum is capped, not the amount: 10 + 1 is cut to the maximum of 4, so a heal can lower
    // the points.
    u.health->Heal(1);  // healing brings them down to the maximum
    EXPECT_EQ(u.health->CurrentPoints(), 4);

    journal.clear();
    // With true the points are refilled to the new maximum, and that raises one PointsChanged.
    u.health->SetMaxPoints(30, true);
    EXPECT_EQ(u.health->CurrentPoints(), 30);
    EXPECT_EQ(journal, std::vector<std::string>{"PointsChanged"});

    journal.clear();
    // The overload with an argument writes the maximum. Unlike SetMaxPoints with true, it leaves
    // 30 points standing above a maximum of 12.
    u.health->MaxPoints(12);  // the property raises nothing and keeps the points
    EXPECT_EQ(u.health->CurrentPoints(), 30);
    EXPECT_TRUE(journal.empty());

    u.health->CurrentPoints(0);  // a write never kills
    EXPECT_EQ(journal, std::vector<std::string>{"PointsChanged"});
    // Time for a removal to take effect, if the write had wrongly caused a death.
    Frames(2);
    EXPECT_NE(u.alive, nullptr);
    EXPECT_EQ(Effects("death"), 0);
    // Zero counts as dead for damage, though: nothing more happens.
    u.health->ApplyDamage(5);
    EXPECT_EQ(u.health->CurrentPoints(), 0);
    // The single entry is the one from the write above; the ignored damage added none.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(HealthTest, AnEnemyUnitIsDrawnWithItsEnemyMaterialFromCreation) {
    // The test compares material addresses, so this one needs no colour of its own.
    Material red;
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        SceneObject& object = Make("Unit", nullptr, false);
        auto* root = object.Add<FakeUnitRoot>();
        root->enemy = enemy;
        root->material = &red;
        auto* view = object.Add<MeshView>();
        view->SetMaterial(&shared);
        auto* health = object.Add<Health>();
        health->_maxPoints = 5;
        health->_renderer.emplace_back(view);
        // The side and the material are read during creation, so the root must be filled in before
        // this.
        object.SetActive(true);
        EXPECT_EQ(view->sharedMaterial(), enemy ? &red : &shared);
    }
}

// The corpse waits in real time and then shrinks in game time. Each row checks the frame just
// before and just after both the start of the shrink and the removal.
TEST_F(HealthTest, GrayDeathGreysReportsAtOnceAndRemovesTheCorpseOnTwoClocks) {
    struct Row {
        float scale;
        int shrinkStartsAfter;  // real frames from the death until the scale drops
        int removedAfter;       // real frames from the death until the object is gone; 0: never
    };
    // 2 s of corpse time in real seconds (64 frames); the shrink takes 0.3 s of game time.
    const Row rows[] = {
        {1.0f, 64, 64 + 10},     // 0.3 s = 9.6 frames
        {0.5f, 64, 64 + 20},     // 0.6 real seconds = 19.2 frames
        {0.0f, 0, 0},            // game time stands still: the corpse stays, unshrunk
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        // Set before the unit exists, so the whole life of the corpse runs at this scale.
        Time::SetScale(row.scale);
        SceneObject& object = Make("Unit", nullptr, false);
        auto* unitRoot = object.Add<FakeUnitRoot>();
        unitRoot->enemy = true;
        auto* view = object.Add<MeshView>();
        view->SetMaterial(&shared);
        auto* health = object.Add<Health>();
        health->_maxPoints = 5;
        health->_isGrayOnDie = true;
        health->_renderer.emplace_back(view);
        // On a grey death this effect appears when the corpse is removed, not when the unit dies.
        health->_deathEffect = deathTemplate;
        object.SetActive(true);
        Reports::sides.clear();
        std::vector<size_t> reportsAtDied;
        // Stores how many reports exist while Died is being raised. A stored 0 proves that the
        // report comes later within the same call.
        health->Died.Add(&journal, [&] { reportsAtDied.push_back(Reports::sides.size()); });

        health->ApplyDamage(9);
        // Reported at the moment of death, after the Died handlers, with the unit's side.
        EXPECT_EQ(reportsAtDied, std::vector<size_t>{0});
        EXPECT_EQ(Reports::sides, std::vector<bool>{true});
        Ptr<SceneObject> unit(&object);

        if (row.removedAfter == 0) {
            // 400 frames are 12.5 real seconds, far beyond the 84 frames of the slowest row that
            // ends in removal.
            Frames(400);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(object.transform().localScale(), Vec3(1, 1, 1));
        } else {
            // 63 frames, one short of the 2 s wait, so the corpse must still have its full size.
            Frames(row.shrinkStartsAfter - 1);
            EXPECT_EQ(object.transform().localScale(), Vec3(1, 1, 1));
            Frames(3);
            EXPECT_LT(object.transform().localScale().x, 1);
            // Stops one frame short of removal. At scale 1 that is 63 + 3 + 7 = 73 of 74 frames,
            // at scale 0.5 it is 63 + 3 + 17 = 83 of 84.
            Frames(row.removedAfter - row.shrinkStartsAfter - 3);
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(Effects("death"), 0);
            // Passes the removal frame by one. From here on object is a dangling reference, and
            // only unit may be asked.
            Frames(2);
            EXPECT_EQ(unit, nullptr);
            EXPECT_EQ(Effects("death"), 1);
        }
        for (auto* e : Scene::FindAll<HealthTestEffect>()) DestroyNow(&e->sceneObject());
        // Needed for the row with stopped time, whose corpse never leaves by itself.
        if (unit) DestroyNow(unit.Get());
        Tweening::KillAll();
    }
}

TEST_F(HealthTest, TheGreyTintRunsInGameTime) {
    SceneObject& object = Make("Unit", nullptr, false);
    auto* view = object.Add<MeshView>();
    view->SetMaterial(&shared);
    auto* health = object.Add<Health>();
    health->_maxPoints = 5;
    health->_isGrayOnDie = true;
    health->_renderer.emplace_back(view);
    object.SetActive(true);
    // Taken before the damage, both as the start of the tint and as the value the shared material
    // must keep.
    const Color start = view->GetColor(Material::kMainColor);

    health->ApplyDamage(5);
    Frames(16);  // half the duration
    const Color mid = view->GetColor(Material::kMainColor);
    EXPECT_NE(mid, start);
    EXPECT_NE(mid, settings->grayDeathColor);
    // 33 frames in total, or 1.03 s, is just past the duration of 1 s, so the tint must have
    // settled on the exact target.
    Frames(17);
    EXPECT_EQ(view->GetColor(Material::kMainColor), settings->grayDeathColor);
    EXPECT_EQ(shared.GetColor(Material::kMainColor), start);
    EXPECT_TRUE(Reports::sides.empty());  // no unit root, nothing to report
}

TEST_F(HealthTest, AnImmediateDeathSpawnsTheDeathEffectAndReportsNothing) {
    SceneObject& object = Make("Unit", nullptr, false);
    // With a root present, the empty report list is due to the kind of death and not to a missing
    // root.
    object.Add<FakeUnitRoot>();
    auto* health = object.Add<Health>();
    health->_maxPoints = 5;
    health->_hitEffect = hitTemplate;
    health->_deathEffect = deathTemplate;
    object.transform().SetPosition({-1, 2, 5});
    object.SetActive(true);
    Ptr<Health> alive(health);

    health->ApplyDamage(5);
    EXPECT_EQ(Effects("death"), 1);
    // The killing blow spawns no hit effect, so the copy found below can only be the death effect.
    EXPECT_EQ(Effects("hit"), 0);
    EXPECT_EQ(Scene::FindFirst<HealthTestEffect>()->transform().position(), Vec3(-1, 2, 5));
    EXPECT_TRUE(Reports::sides.empty());
    Frames(1);
    EXPECT_EQ(alive, nullptr);
}

}  // namespace
