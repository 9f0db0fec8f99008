#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/runtime/Singleton.h"
#include "platform/services/Leaderboards.h"
#include "platform/services/Signal.h"

#include <string>
#include <string_view>

namespace platform::services {

// A signal of the Game Center package: the answer to a sign-in or to a score report.
struct GameCenterEvent {
    enum class Type { Authenticated, NotAuthenticated, ScoreReported, ScoreNotReported };

    Type type;
    std::string leaderboardId{};
};

// The Game Center package: sign-in of the local player, score reports to a leaderboard id and the standard
// leaderboard view, over local leaderboards persisted under the data dir. The calls that raise on the device
// return false instead: sign-in without support, reports and the view without a signed-in player.
class GameCenter : public runtime::Singleton<GameCenter> {
public:
    explicit GameCenter(Lock);

    bool isSupported() const { return _supported; }   // "gamecenter.supported", read at creation
    void initialize();
    void dispose();
    bool isAuthenticated() const { return _authenticated; }

    [[nodiscard]] bool authenticateLocalPlayer();                                      // by "gamecenter.authenticate"
    [[nodiscard]] bool reportScore(std::string_view leaderboardId, long long value);   // by "gamecenter.report"
    [[nodiscard]] bool showStandardLeaderboard();                                      // by "gamecenter.leaderboard"

    const Leaderboards& leaderboards() const { return _leaderboards; }
    Signal<GameCenterEvent>& events() { return _events; }

private:
    bool raise(std::string_view operation, std::string_view reason) const;

    bool _supported;
    bool _initialized = false;
    bool _authenticated = false;
    Leaderboards _leaderboards{"gamecenter.json"};
    Signal<GameCenterEvent> _events;
    runtime::Lifeline _lifeline;   // answers still queued for this package
};

}   // namespace platform::services
