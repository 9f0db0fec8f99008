// A rendered frame of the real game's main menu at every device profile on SDL's software renderer (budget
// 16.7 ms, a 60 fps frame), beside the floor: the same frame's draw list replayed as plain rectangle copies. The
// two run in turn frame by frame, so both see the same machine. A rendered frame in steady state allocates nothing.
// Beside the times stands the process's peak resident memory so far; the profiles run from the smallest screen to
// the largest, so each row's peak is that of its own profile (with the floor's copies of its textures). First of
// all, the game as a whole process rendering two frames running at the largest profile (the second one draws from
// the scaled pictures the first made), whose peak memory must stay under 100 MiB: it runs before this process holds
// a game, since Linux counts the spawning process's peak into its child's.
#include "support/AllocationCounter.h"
#include "support/FloorReplay.h"
#include "support/MenuScreen.h"
#include "support/ProcessTimer.h"
#include "tests/support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using tidewhistle::bench::AllocationCounter;
using tidewhistle::bench::FloorReplay;
using tidewhistle::bench::MenuScreen;
using tidewhistle::bench::ProcessTimer;
using Clock = std::chrono::steady_clock;

constexpr double FRAME_BUDGET_MS = 16.7;
constexpr int WARM_FRAMES = 3;   // textures made, buffers grown, the scaled pictures the renderer keeps made

double millisecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_MainMenuFrame(benchmark::State& state, const char* device) {
    MenuScreen menu(device);
    if (!menu.ready()) {
        state.SkipWithError("the main menu was not reached, or its screen could not be opened");
        return;
    }
    for (int i = 0; i < WARM_FRAMES; ++i) {
        menu.frame();
        menu.render();
    }
    FloorReplay floor(menu.renderer(), menu.lastFrame(), menu.clearColor());
    floor.frame();
    double menuMs = 0, floorMs = 0;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long allocatedBefore = AllocationCounter::count();
        const auto begin = Clock::now();
        menu.frame();
        menu.render();
        menuMs += millisecondsSince(begin);
        allocations += AllocationCounter::count() - allocatedBefore;
        const auto floorBegin = Clock::now();
        floor.frame();
        floorMs += millisecondsSince(floorBegin);
        ++frames;
    }
    const auto perFrame = [frames](double total) { return total / static_cast<double>(frames); };
    state.counters["menu_ms"] = perFrame(menuMs);
    state.counters["floor_ms"] = perFrame(floorMs);
    state.counters["ratio"] = menuMs / floorMs;
    state.counters["quads"] = menu.lastFrame().quadCount();
    state.counters["upright"] = floor.copies();
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
    state.counters["peak_mb"] = peakMegabytes();
    std::string faults = perFrame(menuMs) > FRAME_BUDGET_MS ? "over 16.7 ms" : "";
    if (allocations > 0) faults += faults.empty() ? "allocating" : ", allocating";
    if (!faults.empty())
        state.SkipWithError(fmt::format("{}: {:.2f} ms a frame (floor {:.2f} ms, ratio {:.2f}), {:.1f} allocations",
                                        faults, perFrame(menuMs), perFrame(floorMs), menuMs / floorMs,
                                        perFrame(static_cast<double>(allocations)))
                                .c_str());
}

constexpr double PEAK_BUDGET_MB = 100;
constexpr int SHOT_FRAME = 110;   // on the main menu, its intro over

void BM_TwoIpadFramesProcess(benchmark::State& state) {
    const testsupport::TemporaryDirectory folder("tw-render");
    const auto shot = [&folder](int frame) {
        return (folder.path() / fmt::format("frame{}.png", frame)).string() + "@" + std::to_string(frame);
    };
    const std::vector<std::string> game{TW_GAME_BINARY, "--headless",
                                        "--device",     "ipad",
                                        "--frames",     std::to_string(SHOT_FRAME + 2),
                                        "--data-dir",   folder.path().string(),
                                        "--screenshot", shot(SHOT_FRAME),
                                        "--screenshot", shot(SHOT_FRAME + 1)};
    long peakKb = 0;
    for (auto _ : state) {
        const auto run = ProcessTimer::run(game);
        if (!run.succeeded) {
            state.SkipWithError("the game failed to render its screenshots");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000);
        peakKb = std::max(peakKb, run.peakKb);
    }
    const double peakMb = static_cast<double>(peakKb) / 1024;
    state.counters["peak_mb"] = peakMb;
    if (peakMb >= PEAK_BUDGET_MB)
        state.SkipWithError(fmt::format("two rendered ipad frames peaked at {:.1f} MiB, over 100", peakMb).c_str());
}

BENCHMARK(BM_TwoIpadFramesProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr double MIN_SECONDS = 1.0;
BENCHMARK_CAPTURE(BM_MainMenuFrame, android_small, "android-small")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, desktop, "desktop")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, iphone, "iphone")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, android_hd, "android-hd")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, ipad, "ipad")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);

}   // namespace

BENCHMARK_MAIN();
