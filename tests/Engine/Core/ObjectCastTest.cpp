/*
 * Checks that ObjectCast returns the same pointer as dynamic_cast for each object and target type
 * it pairs. The component classes differ in how much the registry knows of them, and one test adds
 * them all to a single object and compares the answers.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Register.h"
#include "Support/EngineFixture.h"

using namespace Engine;

namespace {

struct Hittable {
    virtual ~Hittable() = default;
};
class CastBase : public Component {};
class CastDerived : public CastBase {};
// Hittable is a second base, so its address inside the object generally differs from the Object
// pointer, and a cast that doesn't adjust it fails the comparison.
class CastTarget : public Component, public Hittable {};
class CastUnlisted : public CastBase {};  // never registered: its chain is not known

}  // namespace
ENGINE_REGISTER(CastBase, Engine::Component)
ENGINE_REGISTER(CastDerived, CastBase)
ENGINE_REGISTER(CastTarget, Engine::Component)
namespace {

using ObjectCastTest = TestSupport::EngineTest;

// The registry's answer is the language's: for registered chains, for types outside the registry
// and for interfaces that are not engine objects.
TEST_F(ObjectCastTest, AnswersAsTheLanguageDoes) {
    SceneObject& o = Make("Cast");
    Object* base = o.Add<CastBase>();
    Object* derived = o.Add<CastDerived>();
    Object* target = o.Add<CastTarget>();
    Object* unlisted = o.Add<CastUnlisted>();
    Object* transform = &o.transform();
    Object* object = &o;
    for (Object* x : {base, derived, target, unlisted, transform, object}) {
        SCOPED_TRACE(x->ToString());
        EXPECT_EQ(ObjectCast<CastBase>(x), dynamic_cast<CastBase*>(x));
        EXPECT_EQ(ObjectCast<CastDerived>(x), dynamic_cast<CastDerived*>(x));
        EXPECT_EQ(ObjectCast<CastUnlisted>(x), dynamic_cast<CastUnlisted*>(x));
        EXPECT_EQ(ObjectCast<Component>(x), dynamic_cast<Component*>(x));
        EXPECT_EQ(ObjectCast<Transform>(x), dynamic_cast<Transform*>(x));
        EXPECT_EQ(ObjectCast<SceneObject>(x), dynamic_cast<SceneObject*>(x));
        EXPECT_EQ(ObjectCast<Hittable>(x), dynamic_cast<Hittable*>(x));
        EXPECT_EQ(ObjectCast<Object>(x), x);
    }
    // The comparisons above also hold when both casts give null, so these lines fix which ones
    // must succeed.
    EXPECT_NE(ObjectCast<CastBase>(derived), nullptr);
    EXPECT_NE(ObjectCast<CastBase>(unlisted), nullptr);
    EXPECT_EQ(ObjectCast<CastDerived>(base), nullptr);
    EXPECT_NE(ObjectCast<Hittable>(target), nullptr);
    EXPECT_EQ(ObjectCast<CastBase>(static_cast<Object*>(nullptr)), nullptr);
}

}  // namespace
