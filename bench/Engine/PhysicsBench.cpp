// Physics with 2,000 moving kinematic colliders: sync + one step, 1,000 ray casts, 1,000 sphere
// overlaps. Run: build/bin/engine_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"

using namespace Engine;

namespace {

// Times a physics step, ray casts and sphere overlaps over a grid of kinematic bodies resting on
// one ground box. Each benchmark builds its own World, whose constructor fills the active scene
// and runs one step with contact delivery before timing starts. The step benchmark moves the
// bodies inside the timed loop; the query benchmarks move them once beforehand and repeat the same
// precomputed queries in every iteration.
constexpr int kBodies = 2000;
// 45 squared is 2,025, so all 2,000 bodies fit; the last one, index 1999, lands in column 19 of
// row 44.
constexpr int kSide = 45;  // 45 x 45 grid, 2 units apart
constexpr float kSpacing = 2;

struct World {
    LogCapture log;
    std::unique_ptr<Application> app = std::make_unique<Application>();
    std::vector<Transform*> movers;
    int frame = 0;

    World() {
        Scene& scene = app->ActiveScene();
        auto& ground = scene.Create("Ground");
        // Its top is at y = 0, so every mover rests on it: 2,000 kinematic-static contacts.
        ground.transform().SetPosition({kSide * kSpacing / 2, -0.5f, kSide * kSpacing / 2});
        ground.Add<Collider>()->MakeBox({kSide * kSpacing + 4, 1, kSide * kSpacing + 4});
        for (int i = 0; i < kBodies; ++i) {
            auto& o = scene.Create("Mover");
            // Body 100 has column 10 and row 2, so x = 20 and z = 4. At y = 0.45 a sphere of
            // radius 0.5 reaches 0.05 below the ground's top, which keeps it touching.
            o.transform().SetPosition({float(i % kSide) * kSpacing, 0.45f, float(i / kSide) * kSpacing});
            auto* c = o.Add<Collider>();
            if (i % 3 == 0) c->MakeSphere(0.5f);
            else if (i % 3 == 1) c->MakeBox({1, 1, 1});
            else c->MakeCapsule(0.4f, 1.2f);
            // One body in ten is a trigger; as 3 does not divide 10, triggers fall on all three
            // shapes (0 sphere, 10 box, 20 capsule).
            c->SetTrigger(i % 10 == 0);
            o.Add<RigidBody>()->SetKinematic(true);
            movers.push_back(&o.transform());
        }
        PhysicsWorld::Get().Step(Time::PhysicsStep());
        PhysicsWorld::Get().DeliverContacts();
    }

    // Each call moves a body by 0.02 in a direction that turns by 0.05 radians, so it circles near
    // its start with a radius of about 0.4 instead of drifting off across the grid. The per-body
    // offset of 0.37 keeps the bodies from moving in unison.
    void MoveAll() {
        ++frame;
        for (size_t i = 0; i < movers.size(); ++i) {
            float phase = float(frame) * 0.05f + float(i) * 0.37f;
            Vec3 p = movers[i]->position();
            movers[i]->SetPosition({p.x + 0.02f * std::cos(phase), p.y, p.z + 0.02f * std::sin(phase)});
        }
    }
};

void BM_PhysicsSyncAndStep(benchmark::State& state) {
    World w;
    PhysicsWorld& physics = PhysicsWorld::Get();
    for (auto _ : state) {
        w.MoveAll();
        physics.Step(Time::PhysicsStep());
        physics.DeliverContacts();
    }
    state.counters["objects"] = double(physics.ObjectCount());
    state.counters["contacts"] = double(physics.ContactCount());
}
BENCHMARK(BM_PhysicsSyncAndStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRayCasts1000(benchmark::State& state) {
    World w;
    Random::Seed(7);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        Vec3 from{Random::Range(0.0f, kSide * kSpacing), 10, Random::Range(0.0f, kSide * kSpacing)};
        // Half straight down (taps on the board), half slanted across it.
        Vec3 dir = i % 2 ? Vec3{0, -1, 0} : Vec3{Random::Range(-1.0f, 1.0f), -0.3f, Random::Range(-1.0f, 1.0f)};
        rays.emplace_back(from, dir);
    }
    w.MoveAll();
    int hits = 0;
    for (auto _ : state) {
        // Reset every iteration, so the counter holds the hits of one pass, at most 1,000.
        hits = 0;
        for (const Ray& r : rays) hits += Physics::CastRay(r, 200).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_PhysicsRayCasts1000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSphereOverlaps1000(benchmark::State& state) {
    World w;
    Random::Seed(11);
    std::vector<Vec3> centres;
    for (int i = 0; i < 1000; ++i)
        centres.push_back({Random::Range(0.0f, kSide * kSpacing), 0.9f, Random::Range(0.0f, kSide * kSpacing)});
    w.MoveAll();
    std::array<Collider*, 32> buffer{};
    int found = 0;
    for (auto _ : state) {
        // Sums over all spheres, so a collider found by two of them counts twice.
        found = 0;
        for (Vec3 c : centres) found += Physics::QuerySphere(c, 1.0f, buffer);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_PhysicsSphereOverlaps1000)->Unit(benchmark::kMicrosecond);

}  // namespace
