// Boot to the main menu. As a whole process: the real game headless until the main menu is entered and one frame
// of it has run (headless, a frame is presented to no screen), beside a minimal SDL program on the video driver
// of the game's screenshots that presents one frame; budget 3x the minimal program, the two run in turn so that
// both see the same machine. In process: one idle frame of the main loop on the main menu, which in steady state
// must allocate nothing.
#include "support/AllocationCounter.h"
#include "support/ProcessTimer.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include "tidewhistle/Constants.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tidewhistle::Constants;
using tidewhistle::bench::AllocationCounter;
using tidewhistle::bench::ProcessTimer;

constexpr double BOOT_RATIO_BUDGET = 3;
constexpr int BOOT_PAIRS = 15;
constexpr int FRAME_LIMIT = 600;
constexpr int SETTLING_FRAMES = 120;   // the window's intro and the frame-rate toggling after the first show

// The frame on which the main menu is entered: the game runs the same frames on its virtual clock as a process.
int framesToMainMenu() {
    HeadlessGame game;
    int frames = 0;
    while (!HeadlessGame::isCurrent(Constants::GAME_STATE_MAIN_MENU) && frames < FRAME_LIMIT) {
        game.frame();
        ++frames;
    }
    return frames;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_BootToMainMenuProcess(benchmark::State& state) {
    const int frames = framesToMainMenu();
    if (frames >= FRAME_LIMIT) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    const testsupport::TemporaryDirectory folder("tw-boot");
    const std::vector<std::string> game{TW_GAME_BINARY, "--headless",          "--frames", std::to_string(frames + 1),
                                        "--data-dir",   folder.path().string()};
    const std::vector<std::string> minimal{TW_MINIMAL_SDL};
    std::vector<double> gameMs, minimalMs, ratios;
    double peakKb = 0;
    for (auto _ : state) {
        const auto booted = ProcessTimer::run(game);
        const auto floor = ProcessTimer::run(minimal);
        if (!booted.succeeded || !floor.succeeded) {
            state.SkipWithError(booted.succeeded ? "the minimal SDL program failed" : "the game failed to boot");
            break;
        }
        state.SetIterationTime(booted.wallMs / 1000);
        gameMs.push_back(booted.wallMs);
        minimalMs.push_back(floor.wallMs);
        ratios.push_back(booted.wallMs / floor.wallMs);
        peakKb = std::max(peakKb, static_cast<double>(booted.peakKb));
    }
    if (ratios.empty()) return;
    state.counters["frames"] = frames;
    state.counters["game_ms"] = median(gameMs);
    state.counters["minimal_ms"] = median(minimalMs);
    state.counters["ratio"] = median(ratios);
    state.counters["peak_mb"] = peakKb / 1024;
    if (median(ratios) > BOOT_RATIO_BUDGET)
        state.SkipWithError(fmt::format("booting took {:.2f}x the minimal SDL program ({:.1f} ms against {:.1f} ms, "
                                        "{} frames), over 3x",
                                        median(ratios), median(gameMs), median(minimalMs), frames + 1)
                                .c_str());
}
BENCHMARK(BM_BootToMainMenuProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BOOT_PAIRS);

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

}   // namespace

BENCHMARK_MAIN();
