// The scripted player through five levels headless: game time against real time in the same
// run, the real time per level, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Application.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Storage/TemporaryDataFolder.h"
#include "App/Tools/AutoPlayer.h"
#include "Game/Match/GameController.h"

namespace {

void BM_Autoplay5(benchmark::State& state) {
    Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content");
    double game = 0, real = 0;
    size_t levels = 0;
    for (auto _ : state) {
        Engine::TemporaryDataFolder data;
        HaldenScripts::GameController::ClearStatics();
        {
            // A fresh world: nothing loaded, the build list read again.
            Engine::Application app;
            Engine::Storage::Open();
            Engine::Scenes::Load(0);
            AutoPlayOptions options;
            options.levels = 5;
            AutoPlayer player(app, options);
            const auto start = std::chrono::steady_clock::now();
            if (!player.RunHeadless()) state.SkipWithError(player.failure().c_str());
            real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            game += player.gameSeconds();
            levels += player.rows().size();
            app.Quit();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_per_real"] = real > 0 ? game / real : 0;
    state.counters["s_per_level"] = levels ? real / double(levels) : 0;
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Autoplay5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
