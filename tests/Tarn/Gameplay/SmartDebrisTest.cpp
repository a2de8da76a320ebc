/*
 * Checks how a wall breaks up: MakePieces gives each fragment a body, a collider and renderer
 * settings, and Explode pushes the fragments outward and starts their lifetimes. Most tests build
 * a wall, set the fields, call MakePieces, run a physics step and then explode. They read the
 * outcome from the fragments, the cached bodies and the log. The fragments are shared through
 * `pieces`, which always means those of the last wall built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshView.h"
#include "Tarn/Gameplay/SmartDebris.h"
#include "Tarn/Support/GameplayFixture.h"

using namespace Engine;

namespace {

// A turned wall with a debris folder of four cube fragments around the world origin, at
// (+-1, 0, 0) and (0, 0, +-1) in the folder. The first fragment already has a kinematic body and a trigger sphere.
class SmartDebrisTest : public TarnTests::GameplayTest {
protected:
    SmartDebrisTest() { Random::Seed(5); }

    // Refills `pieces` with the new wall's fragments; an earlier wall is not destroyed here. No
    // frame is run, so the caller can still set fields before the component's first one.
    Tarn::SmartDebris& Wall() {
        SceneObject& wall = Make("Wall");
        wall.transform().SetEulerAngles({0, 90, 0});  // the fragments' local and world places differ
        SceneObject& folder = Make("Debris", &wall.transform());
        const Vec3 places[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        pieces.clear();
        for (int i = 0; i < 4; ++i) {
            SceneObject& piece = Make("Piece" + std::to_string(i), &folder.transform());
            piece.transform().SetLocalPosition(places[i]);
            piece.Add<MeshView>();
            pieces.push_back(&piece);
        }
        // Leftovers that MakePieces has to override: the trigger sphere must give way to the
        // chosen collider, and the kinematic body of mass 5 must become a dynamic one of the
        // requested mass.
        auto* old = pieces[0]->Add<Collider>();
        old->MakeSphere(3);
        old->SetTrigger(true);
        auto* body = pieces[0]->Add<RigidBody>();
        body->SetKinematic(true);
        body->SetMass(5);
        auto* debris = wall.Add<Tarn::SmartDebris>();
        debris->_debrisFolder = &folder.transform();
        return *debris;
    }
    // Horizontal speed away from the origin, per fragment.
    std::vector<float> Outward() const {
        std::vector<float> out;
        for (SceneObject* p : pieces) {
            const Vec3 v = p->Get<RigidBody>()->velocity();
            const Vec3 at = p->transform().position();
            // A dot product of horizontal velocity and position, positive when moving away and
            // negative when moving in. At distance 1 it equals the outward speed. Height is left
            // out because gravity acts there.
            out.push_back(v.x * at.x + v.z * at.z);
        }
        return out;
    }
    std::vector<SceneObject*> pieces;
};

TEST_F(SmartDebrisTest, MakePiecesPreparesEveryFragment) {
    struct Case {
        Tarn::ColliderType type;
        ColliderShape shape;
    };
    const Case cases[] = {{Tarn::ColliderType::Box, ColliderShape::Box},
                          {Tarn::ColliderType::Sphere, ColliderShape::Sphere},
                          {Tarn::ColliderType::Mesh, ColliderShape::ConvexMesh}};
    Material& stone = Assets::Add<Material>("Stone");
    for (const Case& c : cases) {
        // The four messages expected below are counted per wall, so those of the previous case
        // must go first.
        log.Clear();
        Tarn::SmartDebris& debris = Wall();
        debris._colliderType = c.type;
        debris._colliderScaleFactor = 0.7f;
        debris._debrisMassFactor = 2;
        debris._debrisMaterial = &stone;
        debris.MakePieces();
        EXPECT_EQ(log.Count(LogLevel::Info, "Make one!"), 4);
        ASSERT_EQ(debris.cachedRbs.size(), 4u);
        for (SceneObject* p : pieces) {
            const std::string what = p->name() + " type " + std::to_string(int(c.type));
            auto* body = p->Get<RigidBody>();
            ASSERT_NE(body, nullptr) << what;
            EXPECT_FALSE(body->isKinematic()) << what;
            EXPECT_TRUE(body->useGravity()) << what;
            EXPECT_FLOAT_EQ(body->mass(), 2) << what;
            const std::vector<Collider*> colliders = p->GetAll<Collider>();
            ASSERT_EQ(colliders.size(), 1u) << what << ": the old collider is removed at once";
            EXPECT_EQ(colliders[0]->shape(), c.shape) << what;
            EXPECT_FALSE(colliders[0]->isTrigger()) << what;
            // A factor of 0.7 is expected as the full edge of the box, but as the radius of the
            // sphere in the next case, not its diameter.
            if (c.type == Tarn::ColliderType::Box) {
                EXPECT_EQ(colliders[0]->size(), (Vec3{0.7f, 0.7f, 0.7f})) << what;
            }
            if (c.type == Tarn::ColliderType::Sphere) {
                EXPECT_FLOAT_EQ(colliders[0]->radius(), 0.7f) << what;
            }
            auto* view = p->Get<MeshView>();
            EXPECT_FALSE(view->castShadows) << what;
            EXPECT_FALSE(view->receiveShadows) << what;
            EXPECT_EQ(view->sharedMaterial(), &stone) << what;
        }
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
        Destroy(&debris.sceneObject());
        Step();
    }
}

TEST_F(SmartDebrisTest, AConvexColliderWithoutAMeshIsAnErrorNamingTheFragment) {
    Tarn::SmartDebris& debris = Wall();
    // The convex collider takes its mesh from this view. DestroyNow matters, as no frame runs
    // before MakePieces.
    DestroyNow(pieces[2]->Get<MeshView>());
    debris._colliderType = Tarn::ColliderType::Mesh;
    debris.MakePieces();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Piece2"), 1);
    EXPECT_EQ(debris.cachedRbs.size(), 4u) << "the other fragments are prepared all the same";
    // Piece3 comes after the failing fragment, so its collider shows that the loop went on.
    EXPECT_EQ(pieces[3]->Get<Collider>()->shape(), ColliderShape::ConvexMesh);
}

TEST_F(SmartDebrisTest, MakePiecesByNameWithoutAFolderFails) {
    auto* debris = Make("Bare").Add<Tarn::SmartDebris>();
    // Passes if the call returns false or if an exception was logged; the next check then insists
    // on the log entry.
    EXPECT_FALSE(debris->CallMethod("MakePieces") && log.Count(LogLevel::Exception) == 0);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Attach debris folder!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Make one!"), 0);
}

TEST_F(SmartDebrisTest, ExplodesOnceAndPushesOnlyWithAPositiveForce) {
    Tarn::SmartDebris& debris = Wall();
    debris.MakePieces();
    // A negative force must still mark the wall as exploded, yet leave the fragments without
    // sideways speed.
    debris._explosionForce = -1;
    std::vector<Vec3> places;
    for (SceneObject* p : pieces) places.push_back(p->transform().position());
    Step();  // first frame: the fragments leave their folder, keeping their places
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->transform().parent(), nullptr);
        const Vec3 at = pieces[i]->transform().position();  // gravity has pulled for one step
        EXPECT_NEAR(at.x, places[i].x, 1e-4f);
        EXPECT_NEAR(at.z, places[i].z, 1e-4f);
    }

    debris.Explode();
    EXPECT_TRUE(debris._isExploded);
    Step();
    for (float speed : Outward()) EXPECT_NEAR(speed, 0.0f, 1e-5f);
    // The force is positive now, so only the earlier explosion can keep this second call from
    // pushing.
    debris._explosionForce = 500;
    debris.Explode();  // a second explosion changes nothing
    Step();
    for (float speed : Outward()) EXPECT_NEAR(speed, 0.0f, 1e-5f);

    // `pieces` is refilled here, so Outward reads the second wall's fragments from now on.
    Tarn::SmartDebris& strong = Wall();
    strong.MakePieces();
    strong._explosionForce = 500;
    // The fragments lie 1 from the origin, well inside this radius, so all four must be reached.
    strong._explosionForceRadius = 10;
    strong._explodeOnStart = true;  // at the world origin
    Step();
    Step();
    EXPECT_TRUE(strong._isExploded);
    for (float speed : Outward()) EXPECT_GT(speed, 0.0f);
}

TEST_F(SmartDebrisTest, EachFragmentIsGoneWithinItsLifetimeOfGameTime) {
    Time::SetScale(0.5f);  // game time, not real time
    Tarn::SmartDebris& debris = Wall();
    debris.MakePieces();
    debris._debrisLifetime = {2, 1};  // high to low draws between the ends all the same
    Step();
    const float start = Time::Now();
    debris.Explode();
    // The raw pointers in `pieces` cannot tell that an object is gone, while these handles test
    // false once it is destroyed.
    std::vector<Ptr<SceneObject>> handles(pieces.begin(), pieces.end());
    // -1 means not gone yet. A fragment that outlives the loop keeps it and fails the lower limit
    // of 1 below.
    std::vector<float> goneAt(4, -1);
    while (Time::Now() - start < 2.5f) {
        // A real frame of 0.02 s at scale 0.5 moves game time by 0.01 s. A removal can be noticed
        // that much late, hence the 0.011 allowed above 2.
        Frames(1, 0.02);
        for (size_t i = 0; i < 4; ++i)
            if (goneAt[i] < 0 && !handles[i]) goneAt[i] = Time::Now() - start;
    }
    for (float t : goneAt) {
        EXPECT_GE(t, 1.0f);
        EXPECT_LE(t, 2.0f + 0.011f);
    }
    // Single pairs may coincide, because times are only seen in steps of 0.01 s; only four equal
    // times fail.
    EXPECT_FALSE(goneAt[0] == goneAt[1] && goneAt[1] == goneAt[2] && goneAt[2] == goneAt[3]) << "one lifetime each";
}

TEST_F(SmartDebrisTest, ExplodeWithoutBodiesOrFolderIsOneErrorAndStillCounts) {
    auto* debris = Make("Bare").Add<Tarn::SmartDebris>();
    debris->Explode({1, 2, 3});
    // Still nothing to push, but the wall already counts as exploded, so no second error is
    // logged.
    debris->Explode();
    EXPECT_TRUE(debris->_isExploded);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Bare"), 1);
}

TEST_F(SmartDebrisTest, ExplodeCollectsTheFolderBodiesWhenNoneAreCached) {
    Tarn::SmartDebris& debris = Wall();
    debris._deattachParentForDebris = false;
    // MakePieces is not called here, so the bodies are added by hand. Piece0 already has one and
    // only needs to be made dynamic, since a kinematic body does not respond to forces.
    for (SceneObject* p : pieces)
        if (!p->Get<RigidBody>()) p->Add<RigidBody>()->SetUseGravity(false);
    pieces[0]->Get<RigidBody>()->SetKinematic(false);
    Step();
    // The step alone does not fill the cache, so the four bodies found later were collected by
    // Explode.
    EXPECT_TRUE(debris.cachedRbs.empty());
    debris._explosionForce = 500;
    debris._explosionForceRadius = 10;
    debris.Explode();
    EXPECT_EQ(debris.cachedRbs.size(), 4u);
    Step();
    for (float speed : Outward()) EXPECT_GT(speed, 0.0f);
}

}  // namespace
