// Reading a mesh file of about 10,000 triangles (a .glb with positions, normals and indices):
// the time of one read into a mesh asset, the bytes the asset keeps, and how well the read index
// order suits a vertex cache (ACMR: vertices transformed per triangle, 0.5 at best, 3 at worst)
// against the file's own order, for a file written cache-friendly and one with its triangles
// shuffled, as exporters may leave them.
#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <random>

#include "Engine/Rendering/MeshAsset.h"
#include "Support/GltfFixture.h"

namespace {

namespace G = TestSupport::Gltf;

size_t KeptBytes(const Engine::MeshData& m) {
    return m.positions.capacity() * sizeof(Engine::Vec3) + m.normals.capacity() * sizeof(Engine::Vec3) +
           m.uvs.capacity() * sizeof(Engine::Vec2) + m.colors.capacity() * sizeof(Engine::Color) +
           m.indices.capacity() * sizeof(uint32_t) + m.parts.capacity() * sizeof(Engine::MeshData::Part);
}

float Acmr(const std::vector<uint32_t>& indices, size_t vertices) {
    return meshopt_analyzeVertexCache(indices.data(), indices.size(), vertices, 16, 0, 0).acmr;
}

void BM_MeshLoad10kTriangles(benchmark::State& state) {
    // 71 x 71 cells: 10,082 triangles on 5,184 vertices.
    G::MeshFile model = G::Grid(71);
    G::Primitive& p = model.meshes[0][0];
    if (state.range(0) == 1) {
        std::vector<std::array<uint32_t, 3>> tris;
        for (size_t i = 0; i < p.indices.size(); i += 3) tris.push_back({p.indices[i], p.indices[i + 1], p.indices[i + 2]});
        std::shuffle(tris.begin(), tris.end(), std::mt19937(7));
        p.indices.clear();
        for (auto& t : tris) p.indices.insert(p.indices.end(), t.begin(), t.end());
    }
    const std::string file = G::Glb(model);
    for (auto _ : state) {
        Engine::MeshAsset asset;
        asset.Read(file, "grid.glb", ".", ".");
        benchmark::DoNotOptimize(asset.Mesh(0));
    }
    Engine::MeshAsset asset;
    asset.Read(file, "grid.glb", ".", ".");
    const Engine::MeshData& m = *asset.Mesh(0);
    state.SetLabel(state.range(0) == 1 ? "shuffled triangles" : "rows of triangles");
    state.counters["triangles"] = double(m.TriangleCount());
    state.counters["fileBytes"] = double(file.size());
    state.counters["keptBytes"] = double(KeptBytes(m));
    state.counters["acmrFile"] = Acmr(p.indices, p.positions.size());
    state.counters["acmrLoaded"] = Acmr(m.indices, m.VertexCount());
}
BENCHMARK(BM_MeshLoad10kTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The share of the load that the reordering takes: the same call on the same 10,082 triangles.
void BM_VertexCacheOrder10kTriangles(benchmark::State& state) {
    G::Primitive p = G::Grid(71).meshes[0][0];
    std::vector<uint32_t> out(p.indices.size());
    for (auto _ : state) {
        meshopt_optimizeVertexCache(out.data(), p.indices.data(), p.indices.size(), p.positions.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_VertexCacheOrder10kTriangles)->Unit(benchmark::kMillisecond);

}  // namespace
