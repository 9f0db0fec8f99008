// The course without a run: sections of the real catalogue assembled from the pools and disposed of again (the
// cost of one section, content of every kind asked for), and a steady state of placed sections that the camera
// passes over, with their ropes swinging and their tokens shown and tested against the player. Once the pools are
// warm a step allocates nothing; what is left is a display list or a section's list growing to a new longest, rarer
// than once in a thousand steps.
#include "support/AllocationCounter.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/support/RunView.h"

#include "platform/scene/Rectangle.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelDataReader.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/level/StageSectionFactory.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

namespace {

using platform::scene::Rectangle;
using tidewhistle::Constants;
using tidewhistle::GameplayManager;
using tidewhistle::LevelManager;
using tidewhistle::StageSection;
using tidewhistle::StageSectionFactory;
using tidewhistle::bench::AllocationCounter;

constexpr int SECTIONS = 1000;
constexpr int MEASURED_STEPS = 9000;

void BM_AssembleAndDisposeSections(benchmark::State& state) {
    HeadlessGame game;
    if (!game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    const tidewhistle::LevelDataReader::LevelData level = tidewhistle::LevelDataReader::load();
    StageSectionFactory& factory = StageSectionFactory::instance();
    const StageSectionFactory::Content everything{true, true, true, true, true, true};
    for (auto _ : state) {
        for (int i = 0; i < SECTIONS; ++i) {
            const int type = i % (Constants::SECTION_TYPE_RUN_CHASED + 1);
            StageSection* section = factory.createSection(type, level.stages.back(), 0, 0, nullptr, everything);
            factory.disposeSection(section);
        }
    }
    state.counters["section_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * SECTIONS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Long enough to pass some twenty sections: every pool and every display list grown to what a view of the course
// needs, every rope clip swung both ways.
constexpr int WARM_STEPS = 6000;
constexpr double STEP = 1.0 / 60;

// One step as a run would take it: the clocks, the course against the camera, the player's position event.
void step(GameplayManager& gameplay, LevelManager& level, double& x) {
    gameplay.time().update(STEP);
    gameplay.timeScaled().update(STEP);
    x += 6;
    testsupport::aim(gameplay.camera(), {x, -200, 2272, 1280});
    level.update();
    const Rectangle player{x + 600, -5000, 60, 120};   // above the course: nothing is collected
    testsupport::reportPlayer(gameplay, player.x, player.y, player);
}

void BM_PlacedSectionsSteadyState(benchmark::State& state) {
    HeadlessGame game;
    if (!game.runUntilState(Constants::GAME_STATE_MAIN_MENU)) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    GameplayManager& gameplay = GameplayManager::instance();
    LevelManager& level = LevelManager::instance();
    gameplay.time().resume();
    gameplay.timeScaled().resume();
    level.clear();
    level.setupStart(1, 0, 0);
    level.build();
    double x = 0;
    for (int i = 0; i < WARM_STEPS; ++i) {
        step(gameplay, level, x);
        level.build();
    }
    long allocations = 0;
    long steps = 0;
    for (auto _ : state) {
        const long before = AllocationCounter::count();
        step(gameplay, level, x);
        allocations += AllocationCounter::count() - before;
        ++steps;
        if (level.sections().size() < 3) {
            state.PauseTiming();   // the next section is placed as a hand-over would, outside the steady state
            level.build();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    if (allocations * 1000 >= steps)
        state.SkipWithError(fmt::format("{} allocations in {} steps of placed sections", allocations, steps).c_str());
}

}   // namespace

BENCHMARK(BM_AssembleAndDisposeSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacedSectionsSteadyState)->Unit(benchmark::kMicrosecond)->Iterations(MEASURED_STEPS);

BENCHMARK_MAIN();
