/*
 * Checks that the section catalogue can be played from one end to the other, by geometry alone and
 * without starting a run. The suite boots the game once, keeps the catalogue and the player's hit
 * box in static members, and SetUp confirms before each test that they are usable. The tests then
 * ask RopeReach for jumps between ropes and ground, GroundRun for runs over the piers, and a grid
 * search here for flights, and hold the resulting paths against hazards, coins and water. Each
 * build has its own x axis starting at 0, so a neighbour is shifted by a section width before the
 * two are compared; y grows downwards.
 */
#include "GroundRun.h"
#include "HeadlessGame.h"

#include "platform/scene/Texture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/level/RopePendulum.h"
#include "tidewhistle/level/RopeReach.h"
#include "tidewhistle/level/SectionCatalogueReader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tidewhistle;
using platform::scene::Point;
using Jump = RopeReach::Jump;
using GM = GameplayManager;

namespace {

using Builds = std::vector<SectionBuildData>;

constexpr double RUN_SWING_GAP_X = tidewhistle::LevelManager::SECTION_TRANSITION_RUN_SWING_GAP_X;
constexpr double ARC_STEP = 20;   // the samples of a jump's arc, in world units along x

// The table is indexed by the section type, so its order must follow the values of the section
// type constants, and a type outside 0 to 4 would read past its end.
std::string nameOf(const SectionBuildData& build) {
    static constexpr const char* TYPES[] = {"swing", "fly", "run", "chased fly", "chased run"};
    return fmt::format("{} build {}", TYPES[build.type], build.id);
}

// Moves a point along x only. This is how a point of one section is expressed in the coordinates
// of its neighbour: a rope at x 200 in the section after one 1000 wide lies at 1200.
Point shifted(const Point& point, double dx) {
    return {point.x + dx, point.y};
}

double distance(const Point& a, double x, double y) {
    return std::hypot(a.x - x, a.y - y);
}

// The points of a jump's arc from where it leaves to where it meets its target, added to `points`.
void addArc(const Jump& jump, std::vector<Point>& points) {
    // The loop stops short of the meet point, which is then added exactly, so the arc ends where
    // the player arrives whatever its length. A jump from x 100 to 150 gives samples at 100, 120,
    // 140 and 150.
    for (double x = jump.jumpPoint.x; x < jump.meetPoint.x; x += ARC_STEP) points.push_back({x, jump.yAt(x)});
    points.push_back(jump.meetPoint);
}

std::vector<Point> arcOf(const Jump& jump) {
    std::vector<Point> points;
    addArc(jump, points);
    return points;
}

// Whether every hazard of the build lies beyond the distance at which it kills a player at (x, y).
bool clearOfHazards(const SectionBuildData& build, double x, double y) {
    // The comparison is strict, so a player exactly at the hit distance counts as hit. A build
    // without hazards is clear everywhere, since all_of is true for an empty list.
    return std::all_of(build.hazards.begin(), build.hazards.end(), [&](const HazardSlot& hazard) {
        return distance({hazard.x, hazard.y}, x, y) > GM::HIT_HAZARD_DISTANCE;
    });
}

// Whether a flight from anywhere in the band at the build's start reaches its end without coming within a hazard's
// reach, climbing or diving no steeper than the mount at full tilt: one row of the band per column at that slope.
bool flightPassesHazards(const SectionBuildData& build) {
    // Height of one row of the search grid, in world units.
    constexpr double ROW = 10;
    // The distance flown in x while climbing or diving one row at full tilt. At 8 units across for
    // every 4 up it would be 20, so moving one row per column is the steepest path allowed.
    const double column = ROW * GM::REFERENCE_FLIGHT_VELOCITY_X / GM::REFERENCE_FLIGHT_VELOCITY_Y;
    // The extra row counts both ends of the band: 400 units make 41 rows. When the height is no
    // multiple of ROW, the last row lies just above the lower limit.
    const auto rows = static_cast<std::size_t>((GM::FLIGHT_LOWER_LIMIT - GM::FLIGHT_UPPER_LIMIT) / ROW) + 1;
    // All rows start open because the flight may enter the build at any height of the band.
    std::vector<bool> open(rows, true);
    for (double x = 0; x <= build.width; x += column) {
        std::vector<bool> next(rows, false);
        // A row is open at this column if it, or the row above or below it, was open at the column
        // before, and the point itself is clear. The result goes into a separate vector: writing
        // into `open` would let one column's changes spread over several rows at once.
        for (std::size_t row = 0; row < rows; ++row) {
            const bool reached = open[row] || (row > 0 && open[row - 1]) || (row + 1 < rows && open[row + 1]);
            next[row] = reached && clearOfHazards(build, x, GM::FLIGHT_UPPER_LIMIT + ROW * static_cast<double>(row));
        }
        // Once no row is open every path has been blocked, and a closed column cannot open again
        // further on, so the search can stop.
        open = std::move(next);
        if (std::none_of(open.begin(), open.end(), [](bool o) { return o; })) return false;
    }
    return true;
}

// Uses a non-fatal check, so one run of a test lists all the pairs that fail, each with the
// verdict in words.
void expectReaches(RopeReach::Verdict verdict, const std::string& what) {
    EXPECT_TRUE(verdict == RopeReach::Verdict::REACHES) << what << ": " << RopeReach::describe(verdict);
}

// The jumps of one way onto a rope, with the words that name it.
struct RopeCrossing {
    std::string what;
    std::vector<Jump> jumps;
};

// The course as compiled into the data library, read once, and the player's hit box, as large as its clips.
class CoursePlayability : public ::testing::Test {
protected:
    // The game lives only inside this function, so what the tests need is copied out of it: the
    // catalogue by value and the clip's size rather than its texture. Assertions on the outcome
    // wait for SetUp; a missing clip leaves the box without a height, which is checked there.
    static void SetUpTestSuite() {
        HeadlessGame game;
        _booted = game.runUntilState(Constants::GAME_STATE_MAIN_MENU);
        _catalogue = SectionCatalogueReader::load();
        if (const auto* clip = GameAtlases::texture(Constants::ATLAS_2, "player_run_01"))
            _box = {clip->width(), clip->height()};
    }

    // What every check relies on: builds of each type, a rope in each swing build, a landing and an exit point
    // in each run build.
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body. The tests rely on that
        // when they take the first or last rope, or index the ground points, without checking
        // sizes themselves.
        ASSERT_TRUE(_booted) << "the game did not reach its main menu";
        ASSERT_GT(_box.y, 0) << "the player's run clip is missing";
        for (int type = 0; type < SectionCatalogueReader::TYPE_COUNT; ++type)
            ASSERT_FALSE(builds(type).empty()) << "no build of section type " << type;
        for (const SectionBuildData& swing : swings()) ASSERT_FALSE(swing.ropes.empty()) << nameOf(swing);
        for (const SectionBuildData* run : runs()) ASSERT_GE(run->ground.size(), 3u) << nameOf(*run);
    }

    static const Builds& builds(int type) { return _catalogue[static_cast<std::size_t>(type)]; }
    static const Builds& swings() { return builds(Constants::SECTION_TYPE_SWING); }
    // The pointers lead into the static catalogue, which is filled once before the first test and
    // not changed afterwards, so they stay valid for the whole suite.
    static std::vector<const SectionBuildData*> all() {
        std::vector<const SectionBuildData*> result;
        for (const Builds& list : _catalogue)
            for (const SectionBuildData& build : list) result.push_back(&build);
        return result;
    }
    static std::vector<const SectionBuildData*> runs() {
        std::vector<const SectionBuildData*> result;
        for (int type : {Constants::SECTION_TYPE_RUN, Constants::SECTION_TYPE_RUN_CHASED})
            for (const SectionBuildData& build : builds(type)) result.push_back(&build);
        return result;
    }
    static Point landingPoint(const SectionBuildData& run) { return run.ground[GM::GROUND_START_INDEX]; }
    static Point exitPoint(const SectionBuildData& run) {
        return run.ground[run.ground.size() - GM::GROUND_END_INDEX_OFFSET];
    }

    // The release angle the course stores on a rope for the jump onto it from the anchor before; 0 without one.
    double storedAngle(const std::optional<Point>& before, const Point& anchor) const {
        // The angle is solved towards the leftmost point at which the next rope can be grabbed.
        // Where no release angle gets there, the result is 0, the same as for a rope with no rope
        // before it.
        if (!before) return 0;
        return RopeReach::releaseAngle(*before, _pendulum.leftmostGrabPoint(anchor), LevelManager::ROPE_LENGTH)
            .value_or(0);
    }

    // The anchor of a swing build's rope counted from its last, in the coordinates of the section after it.
    static std::optional<Point> fromEnd(const SectionBuildData& build, std::size_t back) {
        // `back` is 0 for the last rope and 1 for the one before it; a build with too few ropes
        // gives no anchor. Subtracting the width puts the rope left of the next section's start: x
        // 900 in a build 1000 wide becomes -100. SetUp guarantees a last rope, so callers may
        // dereference the result for 0.
        if (back >= build.ropes.size()) return std::nullopt;
        return shifted(build.ropes[build.ropes.size() - 1 - back], -build.width);
    }

    // Every way onto the build's ropes: from the last rope of each swing build, then from rope to rope, the first
    // rope held after each way onto it or after a section without ropes.
    std::vector<RopeCrossing> crossingsOf(const SectionBuildData& build) const {
        std::vector<RopeCrossing> crossings;
        // The angles with which rope 0 may be held when the player leaves it. The leading 0 stands
        // for arriving from a section without ropes; the loop adds one angle per swing build that
        // may come before, this build included.
        std::vector<double> firstHolds{0};
        for (const SectionBuildData& before : swings()) {
            const Point last = *fromEnd(before, 0);
            // The jump starts on the last rope of the earlier build, and the angle held there
            // depends in turn on the rope before that one. A build with a single rope has none,
            // and storedAngle then gives 0.
            crossings.push_back({fmt::format("rope 0 from the last rope of {}", nameOf(before)),
                                 _reach.ropeJumps(last, build.ropes[0], storedAngle(fromEnd(before, 1), last))});
            firstHolds.push_back(storedAngle(last, build.ropes[0]));
        }
        for (std::size_t i = 1; i < build.ropes.size(); ++i) {
            // Only rope 1 is left from a rope with several possible angles; from rope 2 on, the
            // rope before was always reached from the same neighbour. With two swing builds, a
            // build of four ropes yields 2 ways onto rope 0, 3 onto rope 1 and 1 each onto ropes 2
            // and 3, so 7 crossings.
            const std::vector<double> holds =
                i == 1 ? firstHolds : std::vector<double>{storedAngle(build.ropes[i - 2], build.ropes[i - 1])};
            for (const double held : holds)
                crossings.push_back({fmt::format("rope {} from rope {}", i, i - 1),
                                     _reach.ropeJumps(build.ropes[i - 1], build.ropes[i], held)});
        }
        return crossings;
    }

    // Every point a player passes in a swing build: its arcs, and where it hangs on each rope.
    std::vector<Point> swingPaths(const SectionBuildData& build) const {
        std::vector<Point> points;
        for (const RopeCrossing& crossing : crossingsOf(build))
            for (const Jump& jump : crossing.jumps) addArc(jump, points);
        // The jumps off the last rope start in this build although they end in the next, so coins
        // near its end may lie on them. The target rope is shifted right by this build's width.
        for (const SectionBuildData& after : swings())
            for (const Jump& jump : _reach.ropeJumps(build.ropes.back(), shifted(after.ropes[0], build.width)))
                addArc(jump, points);
        return points;
    }

    // Runs from the landing point to the exit point. The third argument marks where the last
    // stretch begins, on which no jump may start; runToEnd passes the full width there, so its run
    // has no such stretch before the end.
    GroundRun::Crossing runToExit(const SectionBuildData& run) const {
        const double exit = exitPoint(run).x;
        return GroundRun(run, _box.x, _box.y).cross(landingPoint(run).x, exit, exit - GM::LAST_RUN_JUMP_RANGE);
    }
    GroundRun::Crossing runToEnd(const SectionBuildData& run) const {
        return GroundRun(run, _box.x, _box.y).cross(run.ground[0].x, run.width, run.width);
    }

    static inline bool _booted = false;
    static inline SectionCatalogueReader::Catalogue _catalogue;
    static inline Point _box;   // width and height of the player's hit box
    const RopePendulum _pendulum{LevelManager::ROPE_LENGTH};
    const RopeReach _reach;
};

// Pairs each swing build with every swing build, itself included, since the same build may follow
// itself. Only the anchors go in here, without a stored angle.
TEST_F(CoursePlayability, EveryRopeIsReachedFromTheRopeBeforeItWithinAndAcrossSwingBuilds) {
    for (const SectionBuildData& build : swings()) {
        for (std::size_t i = 1; i < build.ropes.size(); ++i)
            expectReaches(_reach.ropeToRope(build.ropes[i - 1], build.ropes[i]),
                          fmt::format("{}: rope {} from rope {}", nameOf(build), i, i - 1));
        for (const SectionBuildData& before : swings())
            expectReaches(_reach.ropeToRope(*fromEnd(before, 0), build.ropes[0]),
                          fmt::format("{}: rope 0 from the last rope of {}", nameOf(build), nameOf(before)));
    }
}

TEST_F(CoursePlayability, RunSectionsAndRopesHandThePlayerOverBothWays) {
    for (const SectionBuildData* run : runs())
        for (const SectionBuildData& swing : swings()) {
            // The gap belongs to this direction only: a swing section after a run starts
            // RUN_SWING_GAP_X past the run's end, while a run after a swing section is placed
            // exactly at the swing's width.
            const Point rope = shifted(swing.ropes[0], run->width + RUN_SWING_GAP_X);
            expectReaches(_reach.groundToRope(exitPoint(*run), rope),
                          fmt::format("{}: rope 0 from the exit point of {}", nameOf(swing), nameOf(*run)));
            expectReaches(_reach.ropeToGround(swing.ropes.back(), shifted(landingPoint(*run), swing.width)),
                          fmt::format("{}: its landing point from the last rope of {}", nameOf(*run), nameOf(swing)));
        }
}

// A flight after a swing section is met at the section's end, level with the point the player jumps from.
TEST_F(CoursePlayability, EveryReleaseFromTheLastRopeJumpsFromBeforeTheSectionsEnd) {
    // Looks at all the jumps RopeReach offers, not just the best one. A jump point exactly at the
    // section's width fails too, and the first failure ends the test.
    for (const SectionBuildData& build : swings())
        for (const Jump& jump : _reach.landingJumps(build.ropes.back(), {static_cast<double>(build.width), 0}))
            ASSERT_LT(jump.jumpPoint.x, build.width) << nameOf(build) << ": its last rope lets go past its end";
}

// The rope's end is its anchor's y plus the rope length. It must stop at least one full box height
// above the water line, so that a player hanging below it stays dry.
TEST_F(CoursePlayability, RopesHangWithTheWholePlayerAboveTheWater) {
    for (const SectionBuildData& build : swings())
        for (std::size_t i = 0; i < build.ropes.size(); ++i)
            EXPECT_LE(build.ropes[i].y + LevelManager::ROPE_LENGTH, GM::MAXIMUM_SECTION_HEIGHT - _box.y)
                << nameOf(build) << ": rope " << i << " reaches into the water";
}

// The two crossings are checked apart because they differ in start, goal and jump limit: a build
// can pass one and fail the other.
TEST_F(CoursePlayability, EveryRunBuildIsCrossedFromItsLandingPointToItsExitAndToItsEnd) {
    for (const SectionBuildData* run : runs()) {
        EXPECT_TRUE(runToExit(*run).reached)
            << nameOf(*run) << ": no run from the landing point reaches the exit point without jumping on its last "
            << GM::LAST_RUN_JUMP_RANGE << " units";
        EXPECT_TRUE(runToEnd(*run).reached) << nameOf(*run) << ": no run from its start reaches its end";
    }
}

TEST_F(CoursePlayability, GroundUnderTheWaterLiesInDeathZonesThatSitInTheWaterBelowThePiers) {
    for (const SectionBuildData* run : runs()) {
        const GroundRun ground(*run, _box.x, _box.y);
        for (const platform::scene::Rectangle& zone : run->deathZones) {
            // With y growing downwards, max picks the lower of the piers at the zone's two edges.
            // Ground at 500 and 520 with a box 120 high means the zone may start no higher than
            // 520 + 60 = 580. An edge without ground counts as 0 and leaves the choice to the
            // other.
            const double pier =
                std::max(ground.groundAt(zone.x).value_or(0), ground.groundAt(zone.right()).value_or(0));
            EXPECT_GE(zone.y, pier + _box.y / 2) << nameOf(*run) << ": the death zone at x " << zone.x
                                                 << " reaches a player standing on the pier beside it";
            EXPECT_GE(zone.bottom(), GM::MAXIMUM_SECTION_HEIGHT)
                << nameOf(*run) << ": the death zone at x " << zone.x << " stops above the water";
        }
        // Walks the ground from its first point to its last in steps of ARC_STEP. A place without
        // ground counts as height 0, so only ground that dips below the water line has to be
        // covered by a zone, whose edges count as inside.
        for (double x = run->ground.front().x; x <= run->ground.back().x; x += ARC_STEP) {
            const bool underWater = ground.groundAt(x).value_or(0) > GM::MAXIMUM_SECTION_HEIGHT;
            const bool inZone = std::any_of(run->deathZones.begin(), run->deathZones.end(),
                                            [&](const auto& zone) { return zone.x <= x && x <= zone.right(); });
            EXPECT_TRUE(!underWater || inZone) << nameOf(*run) << ": the ground at x " << x << " lies in open water";
        }
    }
}

TEST_F(CoursePlayability, EveryHazardOfASwingBuildLeavesAJumpPastItAndSparesThePlayerOnTheRopes) {
    for (const SectionBuildData& build : swings())
        for (const RopeCrossing& crossing : crossingsOf(build)) {
            // One clear arc is enough, since the player chooses when to let go. A crossing without
            // any jumps fails here as well, because any_of is false for an empty list.
            const bool someJumpClear = std::any_of(crossing.jumps.begin(), crossing.jumps.end(), [&](const Jump& jump) {
                const std::vector<Point> arc = arcOf(jump);
                return std::all_of(arc.begin(), arc.end(),
                                   [&](const Point& p) { return clearOfHazards(build, p.x, p.y); });
            });
            EXPECT_TRUE(someJumpClear) << nameOf(build) << ": every jump to " << crossing.what << " meets a hazard";
            // Here every jump point must be clear, not just one: the player swings through all of
            // them while hanging on, whichever release is chosen in the end.
            for (const Jump& jump : crossing.jumps)
                ASSERT_TRUE(clearOfHazards(build, jump.jumpPoint.x, jump.jumpPoint.y))
                    << nameOf(build) << ": a hazard reaches the player hanging on a rope at " << jump.jumpPoint.x
                    << ", " << jump.jumpPoint.y;
        }
}

TEST_F(CoursePlayability, AFlightThroughTheBandPassesEveryHazard) {
    for (int type : {Constants::SECTION_TYPE_FLY, Constants::SECTION_TYPE_FLY_CHASED})
        for (const SectionBuildData& build : builds(type))
            EXPECT_TRUE(flightPassesHazards(build))
                << nameOf(build) << ": no flight through the band passes its hazards";
}

TEST_F(CoursePlayability, CoinSlotsLieOnAPathThePlayerTravels) {
    // A slot counts as on the path when it lies within half the box height of a sampled point.
    const double reach = _box.y / 2;
    const auto expectNear = [&](const SectionBuildData& build, const std::vector<Point>& paths) {
        for (std::size_t c = 0; c < build.coins.size(); ++c)
            for (const Point& slot : build.coins[c]) {
                const bool near = std::any_of(paths.begin(), paths.end(),
                                              [&](const Point& p) { return distance(p, slot.x, slot.y) <= reach; });
                EXPECT_TRUE(near) << nameOf(build) << ": coin path " << c << " has a slot at " << slot.x << ", "
                                  << slot.y << " off every path";
            }
    };
    for (const SectionBuildData& build : swings()) expectNear(build, swingPaths(build));
    for (const SectionBuildData* run : runs()) {
        // Both runs count as paths: a coin that only the run from the very start passes is still
        // collectable, so their points are joined before the slots are tested.
        std::vector<Point> paths = runToExit(*run).travelled;
        const std::vector<Point> toEnd = runToEnd(*run).travelled;
        paths.insert(paths.end(), toEnd.begin(), toEnd.end());
        expectNear(*run, paths);
    }
    // In flight the player can be at any height of the band, so a slot only has to lie between the
    // two limits, which are themselves allowed.
    for (int type : {Constants::SECTION_TYPE_FLY, Constants::SECTION_TYPE_FLY_CHASED})
        for (const SectionBuildData& build : builds(type))
            for (std::size_t c = 0; c < build.coins.size(); ++c)
                for (const Point& slot : build.coins[c])
                    EXPECT_TRUE(slot.y >= GM::FLIGHT_UPPER_LIMIT && slot.y <= GM::FLIGHT_LOWER_LIMIT)
                        << nameOf(build) << ": coin path " << c << " has a slot at " << slot.x << ", " << slot.y
                        << " outside the flight band";
}

TEST_F(CoursePlayability, NothingToCollectLiesWithinAHazardsReachAndGoldfishRiseFromTheSea) {
    for (const SectionBuildData* build : all()) {
        // Gathers everything collectable under a name for the message, so one loop compares it all
        // with the hazards. Goldfish are left out and checked only for their height.
        std::vector<std::pair<std::string, Point>> items;
        for (const auto& path : build->coins)
            for (const Point& slot : path) items.emplace_back("a coin slot", slot);
        for (const Point& centre : build->gemClusters) items.emplace_back("a gem cluster", centre);
        for (const Point& parrot : build->parrots) items.emplace_back("a parrot", parrot);
        for (const Point& powerUp : build->powerUps) items.emplace_back("a power-up", powerUp);
        for (const auto& [what, at] : items)
            for (const HazardSlot& hazard : build->hazards)
                EXPECT_GT(distance(at, hazard.x, hazard.y), GM::HIT_HAZARD_DISTANCE)
                    << nameOf(*build) << ": " << what << " at " << at.x << ", " << at.y << " lies by the hazard at "
                    << hazard.x << ", " << hazard.y;
        // A larger y is deeper, so a goldfish has to start strictly below the water line.
        for (const Point& goldfish : build->goldfish)
            EXPECT_GT(goldfish.y, GM::MAXIMUM_SECTION_HEIGHT)
                << nameOf(*build) << ": the goldfish at " << goldfish.x << " waits above the water";
    }
}

}   // namespace
