// The real game headless: how long it takes to boot to the main menu (budget 0.5 s), and what one idle frame of
// the main loop costs on the main menu, which in steady state must allocate nothing.
#include "../tests/integration/HeadlessGame.h"
#include "support/AllocationCounter.h"

#include "tidewhistle/Constants.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using tidewhistle::Constants;
using tidewhistle::bench::AllocationCounter;

constexpr double BOOT_BUDGET = 0.5;   // seconds
constexpr int SETTLING_FRAMES = 120;  // the window's intro and the frame-rate toggling after the first show

void BM_BootToMainMenu(benchmark::State& state) {
    double slowest = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        HeadlessGame game;
        const bool reached = game.runUntilState(Constants::GAME_STATE_MAIN_MENU);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(seconds.count());
        slowest = std::max(slowest, seconds.count());
        if (!reached) state.SkipWithError("the main menu was not reached");
    }
    state.counters["slowest_ms"] = 1000 * slowest;
    if (slowest > BOOT_BUDGET) state.SkipWithError("a boot to the main menu took longer than 0.5 s");
}
BENCHMARK(BM_BootToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleMainMenuFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    game.frames(SETTLING_FRAMES);
    const long before = AllocationCounter::count();
    long frames = 0;
    for (auto _ : state) {
        game.frame();
        ++frames;
    }
    const double perFrame = static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("an idle frame of the main menu allocated");
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
