// The run as the automatic player plays it. Headless without rendering, five minutes of game time cut into frames of
// one fixed sub-step each: its speed as a multiple of real time (budget 2000x on one core), the worst sub-step, and
// the allocations of a frame once the pools are warm (budget 0). Then one run frame drawn on SDL's software renderer
// at every device profile (budget 16.7 ms). The benchmark reports the figures; it fails on none of them.
#include "support/AllocationCounter.h"
#include "support/MenuScreen.h"
#include "tests/integration/AutoPlayer.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/integration/Taps.h"

#include "ostrane/Random.h"
#include "ostrane/UniformRandom.h"
#include "tidewhistle/App.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/MainLoop.h"
#include "tidewhistle/gameplay/GameplayManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::bench::AllocationCounter;
using tidewhistle::bench::MenuScreen;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t SEED = 20261227;
constexpr double RUN_SECONDS = 300;
constexpr double WARM_SECONDS = 60;   // every pool grown and every kind of section met before counting
constexpr double RENDER_WARM_SECONDS = 20;

double secondsSince(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void seedCourse() {
    tidewhistle::Game::prng() = ostrane::Random(SEED);
    ostrane::UniformRandom::instance().seed(static_cast<std::uint64_t>(SEED));
}

// The automatic player at the controls of a seeded run started from the main menu; a run that ends is started
// again from the level end, and counted.
class PlayedRun {
public:
    explicit PlayedRun(HeadlessGame& game) : _game(game) {
        _ready = game.runUntilState(Constants::GAME_STATE_MAIN_MENU);
        if (!_ready) return;
        seedCourse();
        start();
    }

    bool ready() const { return _ready; }
    int ends() const { return _ends; }
    int sectionsCrossed() const { return _crossedBefore + (_player ? _player->sectionsCrossed() : 0); }

    // The player's move, outside any measure; then the frame is the caller's to run.
    void beforeFrame() {
        if (HeadlessGame::isCurrent(Constants::GAME_STATE_LEVEL_END)) {
            ++_ends;
            _crossedBefore = sectionsCrossed();
            start();
        }
        if (_player) _player->play();
    }

private:
    void start() {
        _ready = tapPlay(_game);
        _player = std::make_unique<AutoPlayer>(_game.app());
    }

    HeadlessGame& _game;
    std::unique_ptr<AutoPlayer> _player;
    bool _ready = false;
    int _ends = 0;
    int _crossedBefore = 0;
};

void BM_AutoPlayedRunHeadless(benchmark::State& state) {
    HeadlessGame game;
    PlayedRun run(game);
    if (!run.ready()) {
        state.SkipWithError("the run could not be started from the main menu");
        return;
    }
    const double step = tidewhistle::MainLoop::stepLengthFor(game.app().appFrameRate());
    double simulated = 0, busy = 0, worst = 0;
    long warmFrames = 0, warmAllocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        while (simulated < RUN_SECONDS) {
            run.beforeFrame();
            const long allocatedBefore = AllocationCounter::count();
            const auto begin = Clock::now();
            game.frame(step);
            const double seconds = secondsSince(begin);
            const long allocated = AllocationCounter::count() - allocatedBefore;
            simulated += step;
            busy += seconds;
            worst = std::max(worst, seconds);
            if (simulated < WARM_SECONDS) continue;
            ++warmFrames;
            warmAllocations += allocated;
            allocatingFrames += allocated > 0;
        }
    }
    state.counters["times_real_time"] = simulated / busy;
    state.counters["worst_substep_us"] = worst * 1e6;
    state.counters["mean_substep_us"] = busy / (simulated / step) * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(warmAllocations) / static_cast<double>(warmFrames);
    state.counters["allocating_frames_of_1000"] =
        1000.0 * static_cast<double>(allocatingFrames) / static_cast<double>(warmFrames);
    state.counters["sections"] = run.sectionsCrossed();
    state.counters["runs_ended"] = run.ends();
}

void BM_RunFrameRendered(benchmark::State& state, const char* device) {
    MenuScreen screen(device);
    if (!screen.ready()) {
        state.SkipWithError("the main menu was not reached, or its screen could not be opened");
        return;
    }
    PlayedRun run(screen.game());
    if (!run.ready()) {
        state.SkipWithError("the run could not be started from the main menu");
        return;
    }
    while (GameplayManager::instance().time().time() < RENDER_WARM_SECONDS) {
        run.beforeFrame();
        screen.frame();
    }
    screen.render();   // the run's textures made
    double renderMs = 0;
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.beforeFrame();
        screen.frame();
        state.ResumeTiming();
        const long allocatedBefore = AllocationCounter::count();
        const auto begin = Clock::now();
        screen.render();
        renderMs += secondsSince(begin) * 1000;
        allocations += AllocationCounter::count() - allocatedBefore;
        ++frames;
    }
    state.counters["render_ms"] = renderMs / static_cast<double>(frames);
    state.counters["quads"] = screen.lastFrame().quadCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

}   // namespace

BENCHMARK(BM_AutoPlayedRunHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr double MIN_SECONDS = 1.0;
BENCHMARK_CAPTURE(BM_RunFrameRendered, android_small, "android-small")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_RunFrameRendered, desktop, "desktop")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_RunFrameRendered, iphone, "iphone")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_RunFrameRendered, android_hd, "android-hd")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);
BENCHMARK_CAPTURE(BM_RunFrameRendered, ipad, "ipad")->Unit(benchmark::kMillisecond)->MinTime(MIN_SECONDS);

BENCHMARK_MAIN();
