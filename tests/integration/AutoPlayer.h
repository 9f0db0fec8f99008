#pragma once
#include "platform/runtime/ApplicationListener.h"
#include "platform/scene/Point.h"
#include "tidewhistle/level/RopeReach.h"

#include <optional>
#include <set>
#include <vector>

namespace tidewhistle {
class App;
class GameplayManager;
class Rope;
class StageSection;
}   // namespace tidewhistle

// One section of the course as the player entered it.
struct CrossedSection {
    int id;
    int type;
    int buildId;
    bool operator==(const CrossedSection&) const = default;
};

// Plays the run as a good player would, through the same touches as a finger on the screen: it reads the run's
// state once a frame and presses, releases and steers, and it keeps the sections it has been in.
class AutoPlayer {
public:
    explicit AutoPlayer(tidewhistle::App& app);

    void play();   // once a frame, before the frame runs

    // Lets go of every rope at this angle of the forward swing instead of choosing one clear of the hazards, and
    // presses only for the first ropesToCatch ropes of the run: past them it flies through every meet point.
    void releaseAlwaysAt(double angle, int ropesToCatch);

    const std::vector<CrossedSection>& course() const { return _course; }
    const std::set<int>& sectionTypes() const { return _types; }
    int sectionsCrossed() const { return _course.empty() ? 0 : static_cast<int>(_course.size()) - 1; }

private:
    void record(const tidewhistle::StageSection* current);
    void useStock(tidewhistle::GameplayManager& run);
    void reachForRope(tidewhistle::GameplayManager& run);
    void hangOn(tidewhistle::GameplayManager& run);
    void runOnGround(tidewhistle::GameplayManager& run);
    bool obstacleAhead(tidewhistle::GameplayManager& run, double from, double to) const;
    bool jumpIsSafe(tidewhistle::GameplayManager& run, double x) const;
    bool jumpDodgesRay(tidewhistle::GameplayManager& run) const;
    std::optional<double> chargingRayHeight(tidewhistle::GameplayManager& run) const;
    static double jumpHeight(double t);
    static double firesIn(tidewhistle::GameplayManager& run);
    struct Heights {
        double player;
        double chasers;
    };
    static double rayDanger(tidewhistle::GameplayManager& run, double candidate, double bottom);
    static Heights followFlight(Heights heights, double target, double time);
    void fly(tidewhistle::GameplayManager& run);

    // The release angle, on the forward swing, whose jump passes farthest from the hazards (any clear one, the
    // highest first), for the rope the player holds now.
    double chooseReleaseAngle(tidewhistle::GameplayManager& run) const;
    // The jump the run would solve for a release at that angle of the held rope.
    std::optional<tidewhistle::RopeReach::Jump> jumpAt(tidewhistle::GameplayManager& run, double angle) const;
    double clearanceOf(tidewhistle::GameplayManager& run, const tidewhistle::RopeReach::Jump& jump) const;
    // The nearest any hazard of the current and target sections comes to the point.
    double hazardDistance(tidewhistle::GameplayManager& run, const platform::scene::Point& point) const;
    double flightHeight(tidewhistle::GameplayManager& run) const;

    void press();
    void release();
    void hover(float y);
    float stageWidth() const;
    float stageHeight() const;

    tidewhistle::App& _app;
    bool _held = false;
    bool _tapping = false;                  // pressed last frame for a ground jump: released this frame
    std::optional<SDL_FPoint> _buttonTap;   // a power-up button pressed last frame: released this frame
    std::optional<double> _fixedReleaseAngle;
    int _ropesToCatch = -1;                            // below 0: every rope
    const tidewhistle::Rope* _plannedRope = nullptr;   // the rope whose release is planned
    double _plannedAngle = 0;
    double _grabAngle = 0;         // the target rope's angle in the last frame before the grab
    double _targetRopeAngle = 0;   // the target rope's angle at the last frame
    std::vector<CrossedSection> _course;
    std::set<int> _types;
};
