/*
 * Checks that a pool hands out copies of a template in a fixed rotation, takes one back even while
 * it is in use, and drops destroyed ones. Init builds the copies as inactive children of the pool,
 * and Spawn then activates the next in turn. The tests read the children to learn the order of the
 * ring and compare addresses to see which copy came out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Gameplay/ObjectPool.h"
#include "Tarn/Support/TarnFixture.h"

using namespace Engine;

namespace TarnTests {
namespace {

class ObjectPoolTest : public TarnTest {
protected:
    ObjectPoolTest() {
        crate = &Templates::Store().Create("Crate");
        // Together with the pool's offset this tells world from local placement: a copy that kept
        // (2, 3, 4) as its local position would stand at (-8, 3, 4).
        crate->transform().SetPosition({2, 3, 4});
        crate->Add<Collider>();
        // Without gravity the body moves only by the velocity a test gives it.
        crate->Add<RigidBody>()->SetUseGravity(false);
        Templates::Store().Create("Lid", &crate->transform());
        pool = Make("Pool").Add<Tarn::Gameplay::ObjectPool>();
        pool->transform().SetPosition({-10, 0, 0});
    }
    // Relies on the children being in ring order. Call it again after an Init or a destruction,
    // since the pointers don't follow changes.
    std::vector<SceneObject*> Copies() const {
        std::vector<SceneObject*> out;
        for (Transform* c : pool->transform().children()) out.push_back(&c->sceneObject());
        return out;
    }

    SceneObject* crate = nullptr;
    Tarn::Gameplay::ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, ARingOfCopiesWithVelocitiesZeroed) {
    pool->Init(crate, 3);
    std::vector<SceneObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    for (SceneObject* c : copies) {
        EXPECT_FALSE(c->IsActiveSelf());
        EXPECT_EQ(c->transform().position(), Vec3(2, 3, 4)) << "the template's own position, in the world";
        EXPECT_EQ(c->transform().childCount(), 1);
    }

    SceneObject& a = pool->Spawn();
    EXPECT_EQ(&a, copies[0]);
    EXPECT_TRUE(a.IsActiveSelf());
    auto* body = a.Get<RigidBody>();
    body->SetVelocity({1, 2, 3});
    body->SetAngularVelocity({0, 4, 0});
    Frames(3);
    ASSERT_GT(body->velocity().Length(), 1.0f) << "the body really moves";

    EXPECT_EQ(&pool->Spawn(), copies[1]);
    EXPECT_EQ(&pool->Spawn(), copies[2]);
    // The fourth spawn takes A again although it is still out.
    EXPECT_EQ(&pool->Spawn(), &a);
    EXPECT_EQ(body->velocity(), Vec3(0, 0, 0));
    EXPECT_EQ(body->angularVelocity(), Vec3(0, 0, 0));
    // The forced reuse of A advanced the ring as usual, so its neighbour comes next.
    EXPECT_EQ(&pool->Spawn(), copies[1]);
}

TEST_F(ObjectPoolTest, SpawnFailsBeforeInitWithoutTemplateAndWhenEmpty) {
    pool->_templateObject = crate;  // authored, but Init has not run
    struct Case {
        const char* name;
        bool init;
        SceneObject* templateObject;
        int size;
    };
    for (const Case& c : {Case{"before Init", false, nullptr, 0}, Case{"no template", true, nullptr, 3}}) {
        // Init accepts a null template without throwing; the failure surfaces at Spawn. It stands
        // outside the try block, so an error from it would fail the test.
        if (c.init) pool->Init(c.templateObject, c.size);
        try {
            pool->Spawn();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "Object pool isn't initialized!") << c.name;
        }
    }
    EXPECT_TRUE(Copies().empty());
    pool->Init(crate, 0);
    // A pool with a template but no copies counts as initialized and fails with a different error.
    // A negative size behaves like zero.
    EXPECT_THROW(pool->Spawn(), EmptyError);
    pool->Init(crate, -2);
    EXPECT_THROW(pool->Spawn(), EmptyError);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(ObjectPoolTest, ASecondInitDestroysTheOldCopies) {
    pool->Init(crate, 2);
    std::vector<Ptr<SceneObject>> old;
    for (SceneObject* c : Copies()) old.emplace_back(c);
    pool->Spawn();  // one of them out, in use
    pool->Init(crate, 3);
    // The old copies are checked only after a frame has ended, and the new children are collected
    // after that too, so none of the old can be among them.
    Frames(1);
    for (auto& o : old) EXPECT_EQ(o, nullptr);
    std::vector<SceneObject*> fresh = Copies();
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(&pool->Spawn(), fresh[0]);
}

TEST_F(ObjectPoolTest, DestroyedCopiesLeaveTheRing) {
    pool->Init(crate, 3);
    std::vector<SceneObject*> copies = Copies();
    Ptr<SceneObject> b(copies[1]);
    Destroy(copies[1]);  // still there until the end of the frame, but not handed out
    // With the middle copy marked, the ring runs 0, 2, 0 and, after the frame, 2 again: losing a
    // member doesn't upset the turn of the others.
    EXPECT_EQ(&pool->Spawn(), copies[0]);
    EXPECT_EQ(&pool->Spawn(), copies[2]);
    EXPECT_EQ(&pool->Spawn(), copies[0]);
    Frames(1);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(&pool->Spawn(), copies[2]);

    DestroyNow(copies[0]);
    DestroyNow(copies[2]);
    EXPECT_THROW(pool->Spawn(), EmptyError);
}

}  // namespace
}  // namespace TarnTests
