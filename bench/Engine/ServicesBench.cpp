// Costs of the outside services on the frame's side: serialising an analytics event, an event
// with its synced write (as the game sends every event), a log line with and without the debug
// console collecting it, and a recorded vibration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Log/Log.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/LocalAnalytics.h"
#include "Engine/Services/Services.h"
#include "Engine/Services/HapticsService.h"
#include "Engine/Storage/TemporaryDataFolder.h"

using namespace Engine;

namespace {

const EventParameters kFinish = {
    {"level_number", "12"}, {"level_name", "12"},        {"level_count", "3"},   {"level_diff", "normal"},
    {"level_loop", "12"},   {"level_random", "1"},       {"level_type", "normal"}, {"game_mode", "classic"},
    {"result", "win"},      {"time", "431"},             {"level_playtime", "57"}, {"loses", "0"},
    {"wins_too_knockouts", "3"}, {"progress", "100"}};

double Epoch() { return 1718094605.125; }

void BM_AnalyticsReport(benchmark::State& state) {
    TemporaryDataFolder folder;
    LocalAnalytics analytics(folder.Path() / LocalAnalytics::FileName, Epoch);
    int n = 0;
    for (auto _ : state) {
        analytics.Report("level_finish", kFinish);
        // Keeps the pending list short without timing the write.
        if (++n % 1000 == 0) {
            state.PauseTiming();
            analytics.Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AnalyticsReport);

// Wall-clock time: the sync waits for the disk under TMPDIR.
void BM_AnalyticsReportAndFlush(benchmark::State& state) {
    TemporaryDataFolder folder;
    LocalAnalytics analytics(folder.Path() / LocalAnalytics::FileName, Epoch);
    for (auto _ : state) {
        analytics.Report("level_finish", kFinish);
        analytics.Flush();
    }
}
BENCHMARK(BM_AnalyticsReportAndFlush)->UseRealTime();

void LogLines(benchmark::State& state, bool withConsole) {
    Log::SetConsoleOutput(false);
    std::unique_ptr<DebugConsole> console;
    if (withConsole) console = std::make_unique<DebugConsole>();
    const std::string line = "<color=#E22121>Boat 2 reached the island with 14 units</color>";
    for (auto _ : state) Log::Info(line);
    Log::SetConsoleOutput(true);
}
void BM_LogLine(benchmark::State& state) { LogLines(state, false); }
void BM_LogLineIntoConsole(benchmark::State& state) { LogLines(state, true); }
BENCHMARK(BM_LogLine);
BENCHMARK(BM_LogLineIntoConsole);

void BM_ParseMarkup(benchmark::State& state) {
    const std::string line = "<color=#E22121>Boat 2</color> reached <color=#1982c4>the island</color> with 14 units";
    for (auto _ : state) benchmark::DoNotOptimize(DebugConsole::ParseMarkup(line));
}
BENCHMARK(BM_ParseMarkup);

void BM_Vibrate(benchmark::State& state) {
    Application app;
    HapticsService& haptics = Services::Haptics();
    for (auto _ : state) benchmark::DoNotOptimize(haptics.Vibrate(20, 80));
}
BENCHMARK(BM_Vibrate);

}  // namespace
