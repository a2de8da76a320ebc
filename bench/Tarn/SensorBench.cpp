// A sphere sensor's cast among 200 colliders, 40 of them inside its sphere, against the same
// query through the allocating form that returns a new list, and a 10-ray fan cast.
#include <benchmark/benchmark.h>

#include <memory>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Debug.h"
#include "Engine/Engine.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Tarn/Core/CoreSettings.h"
#include "Tarn/Utilities/SexyOverlap.h"
#include "Tarn/Utilities/TarnRay.h"

namespace {

using namespace Engine;

struct World {
    World() {
        Log::SetConsoleOutput(false);
        app = std::make_unique<Application>();
        Assets::Add<Tarn::Utils::CoreSettings>("CoreSettings");
        Scene& scene = app->ActiveScene();
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = scene.Create("Box");
            // Rings of 20 at radii 1..10: the first two rings lie inside the sensor.
            const float angle = float(i % 20) * 18.0f;
            const float radius = 1.0f + float(i / 20);
            o.transform().SetPosition(Quat::FromAxisAngle(Vec3::Up(), angle) * Vec3{0, 0, radius});
            o.Add<Collider>()->MakeBox({0.2f, 0.2f, 0.2f});
        }
        SceneObject& self = scene.Create("Sensor");
        self.Add<Collider>()->MakeSphere(2.5f);
        sensor = self.Add<Tarn::SexyOverlap>();
        sensor->_layer = LayerMask::Everything();
        sensor->_autoCastInUpdate = false;
        app->Tick(1.0 / 60);
    }
    ~World() {
        app.reset();
    }
    std::unique_ptr<Application> app;
    Tarn::SexyOverlap* sensor = nullptr;
};

void BM_SensorCast(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.sensor->Cast();
        benchmark::DoNotOptimize(world.sensor->Touched());
    }
    state.counters["touched"] = double(world.sensor->AllTouched().size());
}
BENCHMARK(BM_SensorCast);

void BM_AllocatingSphereQuery(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        auto found = Physics::QuerySphere({0, 0, 0}, 2.5f, LayerMask::Everything());
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_AllocatingSphereQuery);

void BM_RayFan(benchmark::State& state) {
    World world;
    const Transform& origin = world.sensor->transform();
    for (auto _ : state) {
        auto angle = Tarn::Utilities::TarnRay::GetAverageHitAngle(origin, Vec3::Forward(), 20, LayerMask::Everything());
        benchmark::DoNotOptimize(angle);
        // Each ray records a debug line; the frame loop would drop them every frame.
        Debug::Clear();
    }
}
BENCHMARK(BM_RayFan);

}  // namespace
