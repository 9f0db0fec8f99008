#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Point.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/hud/AheadAlert.h"
#include "tidewhistle/hud/ComboPopUp.h"
#include "tidewhistle/hud/DistanceAlerts.h"
#include "tidewhistle/hud/GPowerUp.h"
#include "tidewhistle/hud/HudTopBar.h"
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

// The in-run overlay drawn above the world: the top bar's counters and pause button, power-up buttons, distance
// alerts, combo pop-ups, alerts of what lies ahead and the countdown that lets a covered run move again. A member
// of the pause tree under the game.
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
    // The ahead alerts back in their pools and the tokens forgotten, the distance alerts re-armed, the counters
    // back to 0, the combo pop-ups gone, the upgrade pips redrawn and the pop-ins stopped; the buttons stay shown
    // or hidden, and a running countdown runs on.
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

    // Shows n, then n-1 down to 1, a beat a second on the HUD's own clock, over everything; a running countdown
    // starts over. At the end calls onEnd (if given), removes the number and releases the run's node of the pause
    // tree. stopCountdown removes the number and releases nothing, so the run stays paused.
    void startCountdown(int n, std::function<void()> onEnd = {});
    void stopCountdown();
    bool countingDown() const { return _countdownLeft > 0; }

    void initStartDistance(double metres);   // a head start's distance, so passed alerts stay quiet
    // "1,234 m" on the counter, after the record message and the next alert when they fall due.
    void setDistance(double metres);
    void setCoins(int value);   // the run's gold value
    void setBlackPearls(int count);
    void setupCombos(const std::vector<ComboData>& combos);   // one pool of pop-ups per combo, by combo id
    // The combo's pop-up springs up near the player, then vanishes; an id without a pool is said once.
    void showCombo(int comboId);
    // Scales the HUD by the larger of the stage's width / 1136 and height / 640 and lays it out on the stage.
    void adjustContent();
    // The in-run message line, on top of the HUD with the pause button just below it, until it is removed again.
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
    void endCombo(ComboPopUp& popUp);
    void clearCombos();
    platform::scene::Point comboPosition();
    platform::scene::Point fromWorld(double x, double y);
    void beat();
    void endCountdown();
    double hudWidth();   // of the stage, in the HUD's units
    double hudHeight();
    void placeBottomBar(bool shown);
    double barY(bool shown);

    static constexpr double FEEDBACK_TOP = 96;    // below the top bar
    static constexpr double BAR_SLIDE_TIME = 1;   // seconds
    static constexpr double POP_IN_TIME = 0.6;    // seconds
    static constexpr double POP_IN_SCALE = 0.3;   // a button pops in from this scale
    static constexpr double POP_IN_ROTATION = -GPowerUp::PI / 6;
    static constexpr int POP_INS = 10;   // pop-in tweens made at once, and 3 more when they run out
    static constexpr int POP_IN_GROWTH = 3;
    static constexpr std::size_t MONITORED_TOKENS = 64;   // room made at once for the tokens watched ahead
    static constexpr double COUNTDOWN_SIZE = 200;         // of the number's font
    static constexpr double COUNTDOWN_WIDTH = 300;
    static constexpr double COUNTDOWN_END_SCALE = 0.5;
    static constexpr int COMBO_POP_UPS = 3;           // made at once for each combo, and 3 more when they run out
    static constexpr std::size_t SHOWN_COMBOS = 16;   // room made at once for the pop-ups on screen together
    static constexpr double COMBO_OFFSET_X = 200;     // from the player, in the HUD's units
    static constexpr double COMBO_OFFSET_Y = -100;
    static constexpr double COMBO_TOP = 200;   // the band the pop-ups' middles are held in
    static constexpr double COMBO_BOTTOM = Constants::BASE_RESOLUTION_HEIGHT - 200;
    static constexpr double COMBO_START_SCALE = 0.5;
    static constexpr double COMBO_TILT = 0.05 * GPowerUp::PI;
    static constexpr double COMBO_TIME = 1;   // seconds

    platform::scene::AnimationScheduler _juggler;   // the HUD's own clock, running while the run is paused
    HudTopBar _topBar;
    DistanceAlerts _distanceAlerts;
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
    std::vector<ostrane::ObjectPool<ComboPopUp>> _comboPools;       // by combo id
    std::vector<ComboPopUp*> _shownCombos;                          // of the pools, in the order they were shown
    std::vector<int> _unknownComboIds;                              // asked for without a pool, said once each
    platform::scene::DisplayObject* _feedbackContainer = nullptr;   // the message line; not owned
    int _countdownLeft = 0;                                         // beats still to show, the one on screen included
    bool _paused = false;
};

}   // namespace tidewhistle
