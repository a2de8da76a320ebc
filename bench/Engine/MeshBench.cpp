// Reading a mesh file of about 10,000 triangles (a .glb with positions, normals and indices):
// the time of one read into a mesh asset, and the bytes the asset keeps.
#include <benchmark/benchmark.h>

#include "Engine/Rendering/MeshAsset.h"
#include "Support/GltfFixture.h"

namespace {

size_t KeptBytes(const Engine::MeshData& m) {
    return m.positions.capacity() * sizeof(Engine::Vec3) + m.normals.capacity() * sizeof(Engine::Vec3) +
           m.uvs.capacity() * sizeof(Engine::Vec2) + m.colors.capacity() * sizeof(Engine::Color) +
           m.indices.capacity() * sizeof(uint32_t) + m.parts.capacity() * sizeof(Engine::MeshData::Part);
}

void BM_MeshLoad10kTriangles(benchmark::State& state) {
    // 71 x 71 cells: 10,082 triangles on 5,184 vertices.
    const std::string file = TestSupport::Gltf::Glb(TestSupport::Gltf::Grid(71));
    size_t triangles = 0, kept = 0;
    for (auto _ : state) {
        Engine::MeshAsset asset;
        asset.Read(file, "grid.glb", ".", ".");
        triangles = asset.Mesh(0)->TriangleCount();
        kept = KeptBytes(*asset.Mesh(0));
        benchmark::DoNotOptimize(asset.Mesh(0));
    }
    state.counters["triangles"] = double(triangles);
    state.counters["fileBytes"] = double(file.size());
    state.counters["keptBytes"] = double(kept);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_MeshLoad10kTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
