// Single writes and reads of the save store and the preference store, each write synced to disk
// before it returns. Wall-clock time, since the sync is waiting, not computing. The temporary
// folder is under TMPDIR: point that at the disk whose speed you mean to measure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;

namespace {

std::vector<Vec3> Army(int units) {
    std::vector<Vec3> positions;
    for (int i = 0; i < units; ++i) positions.push_back({i * 0.5f, 0, i * -0.25f});
    return positions;
}

// Times every call on its own and reports the median, which one slow sync cannot pull.
template <class F>
void MedianTimed(benchmark::State& state, F&& call) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_SaveInt(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    Storage::Open();
    int32_t value = 0;
    MedianTimed(state, [&] { SaveStore::Save("PassedLevels", ++value); });
}
BENCHMARK(BM_SaveInt)->UseRealTime();

void BM_SaveVec3List(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    auto army = Army(int(state.range(0)));
    Storage::Open();
    MedianTimed(state, [&] {
        army[0].x += 1;
        SaveStore::Save("botPos0", army);
    });
}
BENCHMARK(BM_SaveVec3List)->Arg(15)->Arg(1000)->UseRealTime();

void BM_PreferencesSetInt(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    Storage::Open();
    int32_t value = 0;
    MedianTimed(state, [&] { Preferences::SetInt("Money", ++value); });
}
BENCHMARK(BM_PreferencesSetInt)->UseRealTime();

void BM_LoadInt(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    for (int i = 0; i < 100; ++i) SaveStore::Save("key" + std::to_string(i), i);
    SaveStore::Save("PassedLevels", 7);
    MedianTimed(state, [&] { benchmark::DoNotOptimize(SaveStore::Load("PassedLevels", 0)); });
}
BENCHMARK(BM_LoadInt)->UseRealTime();

void BM_LoadVec3List(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    SaveStore::Save("botPos0", Army(int(state.range(0))));
    MedianTimed(state, [&] { benchmark::DoNotOptimize(SaveStore::Load("botPos0", std::vector<Vec3>{})); });
}
BENCHMARK(BM_LoadVec3List)->Arg(15)->Arg(1000)->UseRealTime();

void BM_KeyExistsMissing(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    SaveStore::Save("idBots0", std::vector<int32_t>{1, 2});
    MedianTimed(state, [&] { benchmark::DoNotOptimize(SaveStore::KeyExists("idBots2")); });
}
BENCHMARK(BM_KeyExistsMissing)->UseRealTime();

void BM_OpenAndClose(benchmark::State& state) {
    Application app;  // the storage file belongs to the running application
    TemporaryDataFolder folder;
    SaveStore::Save("PassedLevels", 1);
    MedianTimed(state, [&] {
        Storage::Close();
        Storage::Open();
    });
}
BENCHMARK(BM_OpenAndClose)->UseRealTime();

}  // namespace
