/*
 * Checks components that act on a group of children: switching them on by count or by factor,
 * releasing their bodies from the kinematic state, and pushing them away from a point. Tests build
 * a parent with numbered children, call or step the component, and compare the indices of the
 * affected children with an expected list. The explosion test instead reads velocities after a
 * physics step and looks for the gizmo among the debug shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Physics/RigidBody.h"
#include "Tarn/Gameplay/ChildNumericBodyHandler.h"
#include "Tarn/Gameplay/ExplosionForceApplier.h"
#include "Tarn/Gameplay/FactorObjectSwitcher.h"
#include "Tarn/Gameplay/NumericSiblingActivator.h"
#include "Tarn/Support/GameplayFixture.h"

using namespace Engine;

namespace {

class SwitchersTest : public TarnTests::GameplayTest {
protected:
    // A parent with `count` children named "0", "1", ...
    SceneObject& Parent(int count, std::vector<SceneObject*>& children, bool active = true) {
        SceneObject& parent = Make("Parent", nullptr, active);
        // The caller's vector is refilled, so an index in it is also the sibling order and the
        // number in the child's name.
        children.clear();
        for (int i = 0; i < count; ++i) children.push_back(&Make(std::to_string(i), &parent.transform()));
        return parent;
    }
    static std::vector<int> Active(const std::vector<SceneObject*>& children) {
        std::vector<int> out;
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->IsActiveSelf()) out.push_back(int(i));
        return out;
    }
};

TEST_F(SwitchersTest, NumericSiblingActivatorActivatesTheFirstOrTheLastChildren) {
    struct Case {
        int value;
        bool fromTop;
        std::vector<int> active;
    };
    // Of five children, 2 means 0 and 1 from the top, or 3 and 4 from the bottom. A count above
    // five takes them all and a negative one takes none.
    const Case cases[] = {
        {2, true, {0, 1}},  {2, false, {3, 4}},         {9, true, {0, 1, 2, 3, 4}},
        {9, false, {0, 1, 2, 3, 4}}, {-1, true, {}}, {-1, false, {}},
        {0, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<SceneObject*> children;
        SceneObject& parent = Parent(5, children);
        children[2]->SetActive(false);  // earlier states do not matter
        auto* activator = parent.Add<Tarn::NumericSiblingActivator>();
        activator->_isFromTopToBottom = c.fromTop;
        activator->ActiveChildrenCount(c.value);
        EXPECT_EQ(Active(children), c.active) << c.value << " fromTop " << c.fromTop;
        Destroy(&parent);
        Frames(1);
    }
}

TEST_F(SwitchersTest, FactorObjectSwitcherKeepsOnlyTheSelectedChildActive) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float factor;
        int index;
    };
    // Factors from 0 to 1 run over the four children, larger and smaller ones stop at the last and
    // first, and NaN picks the first. The extreme rows matter because converting NaN, infinity or
    // 1e30 straight to an int is undefined in C++.
    const Case cases[] = {{0, 0},   {0.5f, 2}, {0.99f, 3}, {1.0f, 3},  {2, 3},
                          {-1, 0},  {inf, 3},  {-inf, 0},  {std::nanf(""), 0}, {1e30f, 3}};
    std::vector<SceneObject*> children;
    SceneObject& parent = Parent(4, children);
    auto* switcher = parent.Add<Tarn::FactorObjectSwitcher>();
    // The switcher gathers its children by the end of this frame; the loop then changes only the
    // factor.
    Frames(1);
    ASSERT_EQ(switcher->_children.size(), 4u);
    for (const Case& c : cases) {
        switcher->factor = c.factor;
        Frames(1);
        EXPECT_EQ(Active(children), std::vector<int>{c.index}) << c.factor;
    }
}

TEST_F(SwitchersTest, FactorObjectSwitcherWithoutChildrenDoesNothing) {
    SceneObject& parent = Make("Empty");
    auto* switcher = parent.Add<Tarn::FactorObjectSwitcher>();
    // With children this factor would pick one; with none, nothing may be indexed or logged.
    switcher->factor = 0.5f;
    Frames(3);
    EXPECT_TRUE(switcher->_children.empty());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

// Five child bodies, authored into the handler before its creation.
class BodyHandlerTest : public SwitchersTest {
protected:
    // The parent stays inactive until the flag and the body list are filled, so the handler starts
    // with both in place. `bodies` holds plain pointers in sibling order, usable until the parent
    // is destroyed.
    Tarn::ChildNumericBodyHandler& Handler(bool fromTop) {
        std::vector<SceneObject*> children;
        SceneObject& parent = Parent(5, children, false);
        auto* handler = parent.Add<Tarn::ChildNumericBodyHandler>();
        handler->_isFromTop = fromTop;
        bodies.clear();
        for (SceneObject* child : children) {
            bodies.push_back(child->Add<RigidBody>());
            handler->_children.emplace_back(bodies.back());
        }
        parent.SetActive(true);
        return *handler;
    }
    // Listed by index, whatever the order in which the bodies were released.
    std::vector<int> Released() const {
        std::vector<int> out;
        for (size_t i = 0; i < bodies.size(); ++i)
            if (!bodies[i]->isKinematic()) out.push_back(int(i));
        return out;
    }
    int IndexOf(const RigidBody& body) const {
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i] == &body) return int(i);
        // -1 appears in none of the expected orders, so a foreign body fails the comparison.
        return -1;
    }
    std::vector<RigidBody*> bodies;
};

TEST_F(BodyHandlerTest, SetNonKinematicCountReleasesFromTheStartOrTheEnd) {
    struct Case {
        int value;
        bool fromTop;
        std::vector<int> order;  // the bodies the predicate sees, in order
    };
    const Case cases[] = {{2, false, {0, 1}},          {2, true, {4, 3}}, {0, false, {}},
                          {-3, true, {}},              {9, false, {0, 1, 2, 3, 4}},
                          {9, true, {4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        Tarn::ChildNumericBodyHandler& handler = Handler(c.fromTop);
        EXPECT_EQ(Released(), std::vector<int>{}) << "made kinematic on creation";
        EXPECT_EQ(handler.ChildCount(), 5);
        std::vector<int> seen;
        handler.SetNonKinematicCount(c.value, [&](RigidBody& body) {
            EXPECT_TRUE(body.isKinematic()) << "the predicate runs before the release";
            seen.push_back(IndexOf(body));
        });
        EXPECT_EQ(seen, c.order) << c.value;
        // From the top the predicate sees 4 and then 3, but Released reports 3, 4, so the expected
        // list is sorted before comparing.
        std::vector<int> released = c.order;
        std::sort(released.begin(), released.end());
        EXPECT_EQ(Released(), released) << c.value;
        Destroy(&handler.sceneObject());
        Frames(1);
    }
}

TEST_F(BodyHandlerTest, FirstUseCollectsTheObjectsOwnBodyAndItsChildren) {
    SceneObject& parent = Make("Parent");
    auto* own = parent.Add<RigidBody>();
    own->SetKinematic(true);
    SceneObject& child = Make("Child", &parent.transform());
    auto* childBody = child.Add<RigidBody>();
    childBody->SetKinematic(true);
    auto* handler = parent.Add<Tarn::ChildNumericBodyHandler>();
    // Nothing was put into the list and no frame has run, so this call has to collect the bodies
    // itself. The object's own body comes first, and a count of 1 releases it and leaves the
    // child's kinematic.
    handler->SetNonKinematicCount(1);
    ASSERT_EQ(handler->_children.size(), 2u);
    EXPECT_EQ(handler->_children[0].Get(), own);
    EXPECT_FALSE(own->isKinematic());
    EXPECT_TRUE(childBody->isKinematic());
    handler->SetNonKinematicCount(5);  // collected once: no second copy of the bodies
    EXPECT_EQ(handler->_children.size(), 2u);
    EXPECT_FALSE(childBody->isKinematic());
}

TEST_F(SwitchersTest, ExplosionForceApplierPushesActiveBodiesAwayFromTheOrigin) {
    SceneObject& origin = Make("Origin");
    Tarn::ExplosionForceApplier* applier = nullptr;
    // Added to a live tree, and switched on with its tree (children's bodies enable after it).
    for (bool withTree : {false, true}) {
        // Active from the start in the first round; in the second the tree sleeps until SetActive
        // below.
        SceneObject& root = Make("Root", nullptr, !withTree);
        // Off the origin, so that even the root has a direction to be pushed in. Root and "Near"
        // are about 2 and 2.8 away, far inside the smallest radius of 50.
        root.transform().SetPosition({0, 0, 2});
        SceneObject& near = Make("Near", &root.transform());
        near.transform().SetLocalPosition({2, 0, 0});
        SceneObject& off = Make("Off", &root.transform(), false);
        off.transform().SetLocalPosition({-2, 0, 0});
        for (SceneObject* o : {&root, &near, &off}) {
            o->Add<Collider>()->MakeSphere(0.5f);
            o->Add<RigidBody>()->SetUseGravity(false);
        }
        applier = root.Add<Tarn::ExplosionForceApplier>();
        applier->_force = {20, 10};  // high to low draws between the ends all the same
        applier->_radius = {100, 50};
        applier->_origin = &origin.transform();
        if (withTree) {
            root.SetActive(true);
        } else {  // its first enable had no force yet: every enable pushes
            applier->SetEnabled(false);
            applier->SetEnabled(true);
        }
        Step();
        for (SceneObject* o : {&root, &near}) {
            const Vec3 away = o->transform().position() - origin.transform().position();
            // A positive dot product means moving away from the origin, whatever strength was
            // drawn between 10 and 20.
            EXPECT_GT(Vec3::Dot(o->Get<RigidBody>()->velocity(), away), 0.0f) << o->name() << " withTree " << withTree;
        }
        // Switched on only after the push, so that any force given to it while inactive would show
        // in its velocity.
        off.SetActive(true);
        Step();
        EXPECT_EQ(off.Get<RigidBody>()->velocity(), Vec3{}) << "inactive children are left alone";
        // The next tree is built in the same place, where the old spheres would overlap the new
        // ones. The second tree is kept, since its applier draws the gizmo checked below.
        if (!withTree) {
            Destroy(&root);
            Step();
        }
    }

    // The gizmo: a red sphere of the mean radius at the origin, in the shapes the renderer sees.
    bool drawn = false;
    app->AddHook(FrameHook::Render, [&] {
        // 75 is the mean of the radius ends, (100 + 50) / 2, and the centre is zero because
        // "Origin" was never moved.
        for (const Debug::Shape& s : Debug::Shapes())
            drawn = drawn || (s.kind == Debug::Shape::Sphere && s.b.x == 75.0f && s.a == Vec3{} && s.color == Color::Red());
    });
    Step();
    EXPECT_TRUE(drawn);
    // The hook only ever sets the flag, so it must be cleared before the step without the gizmo.
    drawn = false;
    applier->_showGizmoo = false;
    Step();
    EXPECT_FALSE(drawn);
}

}  // namespace
