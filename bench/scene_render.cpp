// A rendered frame of the real game's main menu at every device profile on SDL's software renderer (budget
// 16.7 ms, a 60 fps frame), beside the floor: the same frame's draw list replayed as plain rectangle copies. The
// two run in turn frame by frame, so both see the same machine. A rendered frame in steady state allocates nothing.
// Beside the times stands the process's peak resident memory so far; the profiles run from the smallest screen to
// the largest, so each row's peak is that of its own profile (with the floor's copies of its textures).
#include "support/AllocationCounter.h"
#include "support/FloorReplay.h"
#include "support/MenuScreen.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

namespace {

using tidewhistle::bench::AllocationCounter;
using tidewhistle::bench::FloorReplay;
using tidewhistle::bench::MenuScreen;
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
                                        perFrame(static_cast<double>(allocations))).c_str());
}

constexpr double MIN_SECONDS = 1.0;
BENCHMARK_CAPTURE(BM_MainMenuFrame, android_small, "android-small")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, desktop, "desktop")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, iphone, "iphone")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, android_hd, "android-hd")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_MainMenuFrame, ipad, "ipad")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);

} // namespace

BENCHMARK_MAIN();
