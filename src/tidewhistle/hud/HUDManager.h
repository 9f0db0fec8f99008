#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/hud/AheadAlert.h"
#include "tidewhistle/hud/GPowerUp.h"
#include "tidewhistle/scores/ComboData.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

class PowerUp;
class Time;
class Token;

// The in-run overlay drawn above the world: counters, power-up buttons, milestones, alerts of what lies ahead and
// the countdown that lets a covered run move again. A member of the pause tree under the game.
class HUDManager final : public platform::scene::Sprite, public platform::runtime::Singleton<HUDManager> {
public:
    explicit HUDManager(Lock);

    void init();   // "dat07" on the game's clock
    // Its parts from the HUD's data ("dat07"), then its listeners on the run, the course and the power-ups; the
    // ahead alerts refresh on the given clock.
    void init(const nlohmann::ordered_json& data, const Time& clock);
    // Once per frame with the frame's whole time, also while the HUD's own node is paused; places the ahead
    // alerts again while the run is not paused.
    void update(double dt);
    // The shown distance back to 0, the countdown gone, the ahead alerts back in their pools and the tokens
    // forgotten, the upgrade pips redrawn and the pop-ins stopped; the buttons stay shown or hidden.
    void reset();
    void show();   // the power-up buttons the player holds stock of

    // The power-up bar slides up from below the screen (or down out of it) over a second, or goes at once.
    void showBottomBar(bool animate = true);
    void hideBottomBar(bool animate = true);
    // The button with its stock and a full gauge, popping in when it was hidden; it takes taps with stock left.
    void showPowerUp(const PowerUp& powerUp);
    void showPowerUp(int powerUpId, int stock);
    void hidePowerUp(const PowerUp& powerUp);
    void hidePowerUp(int powerUpId);
    void updatePowerUp(int powerUpId, double progress);   // the gauge: 0 full, 1 empty
    // Watches a power-up or hazard the course has just placed, to mark it at the right edge once it is in reach.
    void onTokenCreated(Token& token);

    // Shows n, then n-1 down to 1, a beat a second on the HUD's own clock; at the end calls onEnd (if given),
    // removes the number and releases the run's node of the pause tree. stopCountdown releases nothing.
    void startCountdown(int n, std::function<void()> onEnd = {});
    void stopCountdown();
    bool countingDown() const { return _countdownLeft > 0; }

    void initStartDistance(double metres);   // a head start's distance, so passed milestones stay quiet
    void setDistance(double metres);         // "1,234 m"
    void setCoins(int value);                // the run's gold value
    void setBlackPearls(int count);
    void setupCombos(const std::vector<ComboData>& combos);   // one pool of pop-ups per combo, by combo id
    void showCombo(int comboId);                              // the combo's pop-up near the player
    // Scales the HUD by the larger of the stage's width / 1136 and height / 640 and lays it out on the stage.
    void adjustContent();
    // The in-run message line, on top of the HUD, until it is removed again.
    void addFeedbackContainer(platform::scene::DisplayObject& container);
    void removeFeedbackContainer(platform::scene::DisplayObject& container);

    bool paused() const { return _paused; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    static constexpr std::string_view NAME = "HUDManager";

    static constexpr double ITEM_WIDTH = 130;
    static constexpr double ITEM_HEIGHT = 115;
    static constexpr double ITEM_QUEUE_HORIZONTAL_GAP = 15;
    static constexpr double ITEM_LINEUP_BOTTOM_MARGIN = 2;
    static constexpr int MAX_TYPE_AHEAD_ALERTS = 3;
    static constexpr double AHEAD_ALERT_SCREEN_MARGIN = 5;
    static constexpr double AHEAD_ALERTS_REFRESH_INTERVAL = 0.25;   // seconds of the game clock
    // A token is in reach this far beyond the line that lies AHEAD_ALERT_VIEW_MARGIN right of the view.
    static constexpr double AHEAD_ALERT_VIEW_MARGIN = 100;
    static constexpr double AHEAD_ALERT_REACH = 2048;

private:
    // The free alerts of one token id.
    struct AlertPool {
        int tokenId;
        std::vector<AheadAlert*> free;
    };

    void readPowerUps(const platform::codec::DataReader& hud);
    void readAlerts(const platform::codec::DataReader& hud);
    void addAlertKind(int tokenId, platform::scene::Texture* texture);
    void onPowerUpEnabled(platform::scene::Event& event);
    void onPowerUpDisabled(platform::scene::Event& event);
    void onPowerUpUpdate(platform::scene::Event& event);
    void onTokenCreatedEvent(platform::scene::Event& event);
    void onPlayerPositionChanged(platform::scene::Event& event);

    GPowerUp* button(int powerUpId) const;      // none for an id without a button
    GPowerUp* button(const PowerUp& powerUp);   // the same; a power-up of the bar without one is said once
    void lineUp();
    void popIn(GPowerUp& button);
    void stopPopIn(GPowerUp& button);
    void endPopIn(platform::scene::Tween* tween);

    void refreshAlerts();
    void freeAlerts(double edge);
    bool takeAlerts(double edge);
    bool takeAlert(Token& token);
    void releaseAlert(AheadAlert& alert);
    void placeAlerts();
    void resetAlerts();
    AlertPool* alertPool(int tokenId);
    void beat();
    void endCountdown();
    double hudWidth();   // of the stage, in the HUD's units
    double hudHeight();
    void placeBottomBar(bool shown);
    double barY(bool shown);

    static constexpr double DISTANCE_TOP = 12;
    static constexpr double FEEDBACK_TOP = 96;
    static constexpr double BAR_SLIDE_TIME = 1;   // seconds
    static constexpr double POP_IN_TIME = 0.6;    // seconds
    static constexpr double POP_IN_SCALE = 0.3;   // a button pops in from this scale
    static constexpr double POP_IN_ROTATION = -GPowerUp::PI / 6;
    static constexpr int POP_INS = 10;   // pop-in tweens made at once, and 3 more when they run out
    static constexpr int POP_IN_GROWTH = 3;
    static constexpr std::size_t MONITORED_TOKENS = 64;   // room made at once for the tokens watched ahead
    static constexpr double COUNTDOWN_SIZE = 240;         // of the number's box and font
    static constexpr double COUNTDOWN_END_SCALE = 0.5;

    platform::scene::AnimationScheduler _juggler;   // the HUD's own clock, running while the run is paused
    platform::scene::TextField _distanceField;
    platform::scene::Sprite _bottomBar;   // the power-up bar
    platform::scene::Tween _bottomBarTween;
    // By power-up id, which is also their order in the data and in the bar; none for an id without a usable entry.
    std::vector<std::unique_ptr<GPowerUp>> _buttons;
    ostrane::ObjectPool<platform::scene::Tween> _popIns;
    std::vector<platform::scene::Tween*> _runningPopIns;   // of the pool _popIns
    std::vector<std::unique_ptr<AheadAlert>> _alerts;      // of every kind
    std::vector<AlertPool> _alertPools;
    std::vector<AheadAlert*> _activeAlerts;   // in the order they were taken
    std::vector<Token*> _monitored;           // by x ascending, of equal x in creation order; not owned
    std::vector<int> _unmarkedTokenIds;       // created tokens without an alert kind, said once each
    std::vector<int> _buttonlessPowerUpIds;   // power-ups of the bar without a button, said once each
    const Time* _clock = nullptr;             // not owned
    double _lastAlertRefresh = 0;
    double _alertsRight = 0;   // the alerts' right edge, in the HUD's units
    platform::scene::TextField _countdownField;
    platform::scene::Tween _countdownTween;
    std::function<void()> _countdownEnd;
    platform::scene::DisplayObject* _feedbackContainer = nullptr;   // the message line; not owned
    int _countdownLeft = 0;                                         // beats still to show, the one on screen included
    double _shownDistance = -1;
    bool _paused = false;
};

}   // namespace tidewhistle
