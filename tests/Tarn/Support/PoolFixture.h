#pragma once
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Time.h"
#include "Tarn/Gameplay/Pool.h"
#include "Tarn/Gameplay/PoolHub.h"
#include "Tarn/Gameplay/PoolMember.h"
#include "Tarn/Gameplay/PoolType.h"
#include "Tarn/Support/TarnFixture.h"

namespace TarnTests {

// A pool member that counts what its pool does to it.
class CountingPoolMember : public Tarn::PoolMember {
public:
    int spawns = 0;
    int disposes = 0;
    void OnSpawn() override { ++spawns; }
    void OnDispose() override {
        ++disposes;
        PoolMember::OnDispose();
    }
};

}  // namespace TarnTests
// Registering again from another file is a no-op.
ENGINE_REGISTER(TarnTests::CountingPoolMember, Tarn::PoolMember)
namespace TarnTests {

// Pool types over a template "Coin" (a root with a counting member and one child), made in code.
class PoolTest : public TarnTest {
protected:
    PoolTest() {
        Engine::SceneObject& coin = Engine::Templates::Store().Create("Coin");
        coin.transform().SetEulerAngles({0, 90, 0});
        coin.transform().SetLocalScale({2, 2, 2});
        Engine::Templates::Store().Create("Shine", &coin.transform());
        member = coin.Add<CountingPoolMember>();
    }
    ~PoolTest() override { Engine::Time::SetScale(1); }

    Tarn::PoolType& Type(const std::string& name, int size, int sizeUp = 10, float lifetime = 0) {
        auto& t = Engine::Assets::Add<Tarn::PoolType>(name);
        t.poolName = name;
        t.templateObject = member;
        t.size = size;
        t.sizeUp = sizeUp;
        t.lifetime = lifetime;
        return t;
    }
    // A pool on its own object, filled through Init.
    Tarn::Pool& MakePool(Tarn::PoolType& type, const std::string& name = "Pool") {
        auto* pool = Make(name).Add<Tarn::Pool>();
        pool->Init(&type);
        return *pool;
    }
    static std::vector<Engine::SceneObject*> Children(const Engine::Transform& t) {
        std::vector<Engine::SceneObject*> out;
        for (Engine::Transform* c : t.children()) out.push_back(&c->sceneObject());
        return out;
    }
    static int CountActive(const Engine::Transform& t) {
        int n = 0;
        for (Engine::Transform* c : t.children()) n += c->sceneObject().IsActiveSelf() ? 1 : 0;
        return n;
    }
    static CountingPoolMember& Member(Engine::SceneObject& o) { return *o.Get<CountingPoolMember>(); }

    CountingPoolMember* member = nullptr;
};

}  // namespace TarnTests
