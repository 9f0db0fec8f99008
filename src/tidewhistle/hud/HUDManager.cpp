#include "tidewhistle/hud/HUDManager.h"

#include "ostrane/UniformRandom.h"
#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/scene/Image.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Transitions.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/ComboFactory.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HudImage.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/IdTable.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <utility>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::scene::Texture;

namespace {

constexpr std::string_view DATA_NAME = "dat07";

// One button of the bar as "dat07" has it.
struct PowerUpEntry {
    int id = -1;
    std::string icon;
    std::string filler;
    int fillColor = 0;
};

// Whether the id is said for the first time; it is then noted among those said.
bool firstTime(std::vector<int>& said, int id) {
    if (std::find(said.begin(), said.end(), id) != said.end()) return false;
    said.push_back(id);
    return true;
}

// A bitmap font's box must hold its line height, about 1.45 times the font's size, or nothing is drawn.
constexpr double LINE_BOX_FACTOR = 1.5;

void centreBox(platform::scene::DisplayObject& box) {
    box.setPivotX(box.width() / 2);
    box.setPivotY(box.height() / 2);
}

}   // namespace

HUDManager::HUDManager(Lock)
    : _popIns(ostrane::ObjectPool<platform::scene::Tween>::createClassPool(POP_INS, POP_IN_GROWTH)),
      _countdownField(COUNTDOWN_WIDTH, COUNTDOWN_SIZE * LINE_BOX_FACTOR, std::string(),
                      std::string(Constants::FONT_1_LARGE), COUNTDOWN_SIZE, 0xFFFFFF) {
    _countdownField.setTouchable(false);
    _countdownField.setName("countdown");
    _bottomBar.setName("bottomBar");
    centreBox(_countdownField);
    _shownCombos.reserve(SHOWN_COMBOS);
    // Made before the HUD is done, so that it goes only after the HUD's combo pools, which use it to the end.
    ComboFactory::instance();
}

void HUDManager::init() {
    init(CustomData::read(DATA_NAME, "no power-up bar and no ahead alerts").value_or(nlohmann::ordered_json()),
         Game::instance().time());
}

void HUDManager::init(const nlohmann::ordered_json& data, const Time& clock) {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    _clock = &clock;
    _lastAlertRefresh = 0;
    _monitored.clear();
    _monitored.reserve(MONITORED_TOKENS);
    const DataReader dat07(data, std::string(DATA_NAME));
    const DataReader hud = dat07.object("hud");
    addChild(&_bottomBar);
    _bottomBar.setVisible(false);
    readPowerUps(hud);
    readAlerts(hud);
    _distanceAlerts.init(hud);
    dat07.reportFaults(DATA_NAME);
    _topBar.init(*this);
    GameplayManager::instance().addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this,
                                                 &HUDManager::onPlayerPositionChanged);
    StageSectionFactory& sections = StageSectionFactory::instance();
    for (const auto type :
         {Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED, Constants::EVENT_STAGE_SECTION_HAZARD_CREATED})
        sections.addEventListener(type, this, &HUDManager::onTokenCreatedEvent);
    PowerUpManager& powerUps = PowerUpManager::instance();
    powerUps.addEventListener(Constants::EVENT_POWER_UP_ENABLED, this, &HUDManager::onPowerUpEnabled);
    powerUps.addEventListener(Constants::EVENT_POWER_UP_DISABLED, this, &HUDManager::onPowerUpDisabled);
    powerUps.addEventListener(Constants::EVENT_POWER_UP_UPDATE, this, &HUDManager::onPowerUpUpdate);
    adjustContent();
}

// "power-ups" > "power-up": one button each, invisible until shown. The schema holds every entry at the place of
// its id, so the bar's order by id is the data's order.
void HUDManager::readPowerUps(const DataReader& hud) {
    const auto entries = IdTable::read<PowerUpEntry>(
        hud.value(), {DATA_NAME, "power-ups", "power-up", "the power-up bar stays empty"},
        [](const DataReader& entry) {
            return std::optional(PowerUpEntry{entry.integer("id"), entry.text("texture-icon"), entry.text("filler"),
                                              entry.integer("fill-color")});
        },
        [](const PowerUpEntry& entry) { return entry.id; });
    GPowerUp::Looks looks{.background = HudImage::texture("hud_powerup_back"),
                          .face = HudImage::texture("hud_powerup_button_up"),
                          .faceDown = HudImage::texture("hud_powerup_button_down"),
                          .pip = HudImage::texture("hud_powerup_upgrade_icon"),
                          .badge = HudImage::texture("hud_consumable_quantity_background")};
    for (const std::optional<PowerUpEntry>& entry : entries) {
        _buttons.push_back(nullptr);
        if (!entry) continue;
        looks.filler = HudImage::texture(entry->filler);
        looks.icon = HudImage::texture(entry->icon);
        auto button = std::make_unique<GPowerUp>();
        button->init(entry->id, looks, entry->fillColor);
        button->setVisible(false);
        _bottomBar.addChild(button.get());
        _buttons.back() = std::move(button);
    }
}

// "alerts" > "alert": three alerts of each token id. An entry with a fault, or for a token id named before, is
// left out.
void HUDManager::readAlerts(const DataReader& hud) {
    const std::vector<DataReader> entries = hud.items("alerts", "alert");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DataReader entry(entries[i].value(), std::string(DATA_NAME));
        const int tokenId = entry.integer("token-id");
        const std::string texture = entry.text("texture");
        if (entry.ok() && alertPool(tokenId)) entry.fault("token-id", "named by an earlier alert entry");
        if (!entry.ok()) {
            platform::codec::report(DATA_NAME, "alert entry {}: {}; left out", i, fmt::join(entry.faults(), "; "));
            continue;
        }
        addAlertKind(tokenId, HudImage::texture(texture));
    }
}

void HUDManager::addAlertKind(int tokenId, Texture* texture) {
    AlertPool& pool = _alertPools.emplace_back(AlertPool{tokenId, {}});
    pool.free.reserve(MAX_TYPE_AHEAD_ALERTS);
    for (int i = 0; i < MAX_TYPE_AHEAD_ALERTS; ++i) {
        auto& alert = *_alerts.emplace_back(std::make_unique<AheadAlert>());
        alert.init(tokenId, texture);
        pool.free.push_back(&alert);
    }
    _activeAlerts.reserve(_alerts.size());
}

void HUDManager::update(double dt) {
    _juggler.advanceTime(dt);
    if (!GameplayManager::instance().paused()) placeAlerts();
}

void HUDManager::reset() {
    ManagerTrace::note(NAME, "reset");
    resetAlerts();
    _distanceAlerts.reset();
    setDistance(0);
    setCoins(0);
    setBlackPearls(0);
    clearCombos();
    for (const auto& button : _buttons) {
        const PowerUp* powerUp = button ? PowerUpManager::instance().getPowerUp(button->powerUpId()) : nullptr;
        if (button) button->setupUpgrades(powerUp ? powerUp->activeUpgradesCount() : 1);
    }
    for (platform::scene::Tween* tween : _runningPopIns) {
        _juggler.remove(tween);
        _popIns.returnObject(tween);
    }
    _runningPopIns.clear();
}

// The power-ups of the bar, from the last to the first.
void HUDManager::show() {
    ManagerTrace::note(NAME, "show");
    const auto& powerUps = PowerUpManager::instance().powerUps();
    for (auto powerUp = powerUps.rbegin(); powerUp != powerUps.rend(); ++powerUp) {
        if (!*powerUp || !(*powerUp)->showUI()) continue;
        if ((*powerUp)->consumableQuantity() != 0)
            showPowerUp(**powerUp);
        else
            hidePowerUp(**powerUp);
    }
}

// The bar takes touches throughout; hidden, it takes none, being invisible.
void HUDManager::showBottomBar(bool animate) {
    _juggler.remove(&_bottomBarTween);
    _bottomBar.setVisible(true);
    if (!animate) {
        placeBottomBar(true);
        return;
    }
    placeBottomBar(false);
    _bottomBarTween.reset(&_bottomBar, BAR_SLIDE_TIME, &platform::scene::Transitions::easeOut);
    _bottomBarTween.animate(&DisplayObject::y, &DisplayObject::setY, barY(true));
    _juggler.add(&_bottomBarTween);
}

void HUDManager::hideBottomBar(bool animate) {
    _juggler.remove(&_bottomBarTween);
    if (!animate) {
        _bottomBar.setVisible(false);
        placeBottomBar(false);
        return;
    }
    placeBottomBar(true);
    _bottomBarTween.reset(&_bottomBar, BAR_SLIDE_TIME, &platform::scene::Transitions::easeOut);
    _bottomBarTween.animate(&DisplayObject::y, &DisplayObject::setY, barY(false));
    _bottomBarTween.setOnComplete([this] { _bottomBar.setVisible(false); });
    _juggler.add(&_bottomBarTween);
}

void HUDManager::showPowerUp(const PowerUp& powerUp) {
    if (button(powerUp)) showPowerUp(powerUp.id(), powerUp.consumableQuantity());
}

void HUDManager::showPowerUp(int powerUpId, int stock) {
    GPowerUp* shown = button(powerUpId);
    if (!shown) return;
    shown->setQuantity(stock);
    shown->setProgress(0);
    if (shown->visible()) {
        stopPopIn(*shown);
        shown->setScale(1);
        shown->setRotation(0);
    } else {
        popIn(*shown);
    }
    shown->setTouchable(stock > 0);
    lineUp();
}

void HUDManager::hidePowerUp(const PowerUp& powerUp) {
    if (button(powerUp)) hidePowerUp(powerUp.id());
}

void HUDManager::hidePowerUp(int powerUpId) {
    GPowerUp* hidden = button(powerUpId);
    if (!hidden) return;
    hidden->setVisible(false);
    lineUp();
}

void HUDManager::updatePowerUp(int powerUpId, double progress) {
    if (GPowerUp* gauge = button(powerUpId)) gauge->setProgress(progress);
}

void HUDManager::onTokenCreated(Token& token) {
    const auto after = std::upper_bound(_monitored.begin(), _monitored.end(), token.x(),
                                        [](double x, const Token* other) { return x < other->x(); });
    _monitored.insert(after, &token);
}

void HUDManager::startCountdown(int n, std::function<void()> onEnd) {
    ManagerTrace::note(NAME, "startCountdown");
    stopCountdown();
    _countdownEnd = std::move(onEnd);
    _countdownLeft = n;
    if (n <= 0) {
        endCountdown();
        return;
    }
    addChild(&_countdownField);
    beat();
}

void HUDManager::stopCountdown() {
    _juggler.remove(&_countdownTween);
    removeChild(&_countdownField);
    _countdownLeft = 0;
    _countdownEnd = nullptr;
}

void HUDManager::initStartDistance(double metres) {
    ManagerTrace::note(NAME, "initStartDistance");
    _distanceAlerts.initStartDistance(metres);
}

void HUDManager::setDistance(double metres) {
    _distanceAlerts.check(metres);
    _topBar.showDistance(metres);
}

void HUDManager::setCoins(int value) {
    _topBar.showCoins(value);
}

void HUDManager::setBlackPearls(int count) {
    _topBar.showBlackPearls(count);
}

// The pools are kept by combo id, which is the combo's place in the list; a combo listed elsewhere is said and
// kept by its place, so that its pop-ups go back to the pool they came from.
void HUDManager::setupCombos(const std::vector<ComboData>& combos) {
    clearCombos();
    _comboPools.clear();
    _comboPools.reserve(combos.size());
    for (ComboData combo : combos) {
        const int place = static_cast<int>(_comboPools.size());
        if (combo.id != place)
            platform::codec::report(NAME, "combo {} is listed at place {}; it is kept by its place", combo.id, place);
        combo.id = place;
        _comboPools.push_back(ostrane::ObjectPool<ComboPopUp>::createFactoryPool(ComboFactory::instance(),
                                                                                 COMBO_POP_UPS, COMBO_POP_UPS, combo));
    }
}

// Under everything else of the HUD, half its size and tilted a little to one side, the pop-up springs to its
// full size over a second and then vanishes.
void HUDManager::showCombo(int comboId) {
    if (comboId < 0 || static_cast<std::size_t>(comboId) >= _comboPools.size()) {
        if (firstTime(_unknownComboIds, comboId))
            platform::codec::report(NAME, "no combo {} was set up; it shows no pop-up", comboId);
        return;
    }
    ComboPopUp& popUp = *_comboPools[static_cast<std::size_t>(comboId)].getObject();
    platform::scene::TextField& graphic = *popUp.graphic;
    graphic.setVisible(true);
    addChildAt(&graphic, 0);
    const platform::scene::Point place = comboPosition();
    graphic.setPosition(place.x, place.y);
    graphic.setScale(COMBO_START_SCALE);
    graphic.setRotation(ostrane::UniformRandom::instance().getNumber() > 0.5 ? COMBO_TILT : -COMBO_TILT);
    popUp.tween.reset(&graphic, COMBO_TIME, &platform::scene::Transitions::easeOutElastic);
    popUp.tween.scaleTo(1);
    popUp.tween.setOnComplete([this, &popUp] { endCombo(popUp); });
    _juggler.add(&popUp.tween);
    _shownCombos.push_back(&popUp);
}

// Up and to the right of the player as the camera shows it, held within the band of the screen's middle.
platform::scene::Point HUDManager::comboPosition() {
    GameplayManager& run = GameplayManager::instance();
    const DisplayObject& avatar = run.playerAvatar();
    const platform::scene::Point onHud = fromWorld(avatar.x(), avatar.y());
    return {onHud.x + COMBO_OFFSET_X, std::clamp(onHud.y + COMBO_OFFSET_Y, COMBO_TOP, COMBO_BOTTOM)};
}

void HUDManager::endCombo(ComboPopUp& popUp) {
    removeChild(popUp.graphic.get());
    std::erase(_shownCombos, &popUp);
    _comboPools[static_cast<std::size_t>(popUp.id)].returnObject(&popUp);
}

void HUDManager::clearCombos() {
    while (!_shownCombos.empty()) {
        ComboPopUp& popUp = *_shownCombos.back();
        _juggler.remove(&popUp.tween);
        endCombo(popUp);
    }
}

// A point of the world container (where the player and the tokens stand) as the camera puts it on the HUD.
platform::scene::Point HUDManager::fromWorld(double x, double y) {
    return globalToLocal(GameplayManager::instance().actionContainer().localToGlobal({x, y}));
}

void HUDManager::adjustContent() {
    const platform::scene::Stage* onStage = stage();
    const double width = onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH;
    const double height = onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT;
    const double scale = std::max(width / Constants::BASE_RESOLUTION_WIDTH, height / Constants::BASE_RESOLUTION_HEIGHT);
    setScale(scale);
    _topBar.layout(hudWidth());
    _countdownField.setPosition(hudWidth() / 2, hudHeight() / 2);
    _alertsRight = hudWidth() - AHEAD_ALERT_SCREEN_MARGIN;
    _bottomBar.setX(0);
    if (!_juggler.contains(&_bottomBarTween)) placeBottomBar(_bottomBar.visible());
    // The message line spans the stage's width: 1136 of its units are the stage's W.
    if (_feedbackContainer) {
        _feedbackContainer->setPosition(0, FEEDBACK_TOP);
        _feedbackContainer->setScale(width / Constants::BASE_RESOLUTION_WIDTH / scale);
    }
    FeedbackSystem::instance().adjustContent();
}

void HUDManager::addFeedbackContainer(platform::scene::DisplayObject& container) {
    _feedbackContainer = &container;
    addChild(&container);
    setChildIndex(&_topBar.menuButton(), numChildren() - 2);
    container.setPosition(0, FEEDBACK_TOP);
}

void HUDManager::removeFeedbackContainer(platform::scene::DisplayObject& container) {
    removeChild(&container);
    if (_feedbackContainer == &container) _feedbackContainer = nullptr;
}

// Switched on: the button shows the stock left and takes no taps until the power-up ends.
void HUDManager::onPowerUpEnabled(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    const PowerUp* powerUp = event.data<PowerUp>();
    if (!powerUp || !powerUp->showUI()) return;
    showPowerUp(*powerUp);
    if (GPowerUp* shown = button(powerUp->id())) shown->setTouchable(false);
}

// Switched off: the button goes with the stock, or waits with a full gauge for the next tap.
void HUDManager::onPowerUpDisabled(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    const PowerUp* powerUp = event.data<PowerUp>();
    if (!powerUp || !powerUp->showUI()) return;
    if (powerUp->consumableQuantity() == 0) {
        hidePowerUp(*powerUp);
        return;
    }
    if (GPowerUp* waiting = button(*powerUp)) {
        waiting->setProgress(0);
        waiting->setTouchable(true);
    }
}

void HUDManager::onPowerUpUpdate(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    const PowerUpUpdateData* update = event.data<PowerUpUpdateData>();
    if (update && update->powerUp && update->powerUp->showUI()) updatePowerUp(update->id, update->progress);
}

void HUDManager::onTokenCreatedEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    if (Token* token = event.data<Token>()) onTokenCreated(*token);
}

void HUDManager::onPlayerPositionChanged(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
    refreshAlerts();
}

GPowerUp* HUDManager::button(int powerUpId) const {
    const bool known = powerUpId >= 0 && static_cast<std::size_t>(powerUpId) < _buttons.size();
    return known ? _buttons[static_cast<std::size_t>(powerUpId)].get() : nullptr;
}

GPowerUp* HUDManager::button(const PowerUp& powerUp) {
    GPowerUp* found = button(powerUp.id());
    if (!found && firstTime(_buttonlessPowerUpIds, powerUp.id()))
        platform::codec::report(DATA_NAME, "no power-up entry for power-up {} ({}); it shows no button", powerUp.id(),
                                powerUp.name());
    return found;
}

// The shown buttons side by side from the bar's left, in their order; hidden ones take no place.
void HUDManager::lineUp() {
    double x = ITEM_WIDTH / 2 + ITEM_QUEUE_HORIZONTAL_GAP;
    for (const auto& button : _buttons) {
        if (!button || !button->visible()) continue;
        button->setPosition(x, ITEM_HEIGHT / 2);
        x += ITEM_WIDTH + ITEM_QUEUE_HORIZONTAL_GAP;
    }
}

// From a third of its size, turned back a little, the button springs to its place.
void HUDManager::popIn(GPowerUp& button) {
    button.setVisible(true);
    button.setScale(POP_IN_SCALE);
    button.setRotation(POP_IN_ROTATION);
    platform::scene::Tween* tween = _popIns.getObject();
    tween->reset(&button, POP_IN_TIME, &platform::scene::Transitions::easeOutElastic);
    tween->scaleTo(1);
    tween->animate(&DisplayObject::rotation, &DisplayObject::setRotation, 0);
    tween->setOnComplete([this, tween] { endPopIn(tween); });
    _runningPopIns.push_back(tween);
    _juggler.add(tween);
}

void HUDManager::stopPopIn(GPowerUp& button) {
    const auto running =
        std::find_if(_runningPopIns.begin(), _runningPopIns.end(),
                     [&button](const platform::scene::Tween* tween) { return tween->target() == &button; });
    if (running == _runningPopIns.end()) return;
    _juggler.remove(*running);
    endPopIn(*running);
}

void HUDManager::endPopIn(platform::scene::Tween* tween) {
    std::erase(_runningPopIns, tween);
    _popIns.returnObject(tween);
}

// At most every AHEAD_ALERTS_REFRESH_INTERVAL of the game clock: the alerts of tokens about to enter the view go
// back to their pools, then the tokens in reach take alerts, farthest first.
void HUDManager::refreshAlerts() {
    const double now = _clock ? _clock->time() : 0;
    if (now - _lastAlertRefresh < AHEAD_ALERTS_REFRESH_INTERVAL) return;
    _lastAlertRefresh = now;
    const platform::scene::Rectangle& view = GameplayManager::instance().camera().rect();
    const double edge = view.x + view.width + AHEAD_ALERT_VIEW_MARGIN;
    freeAlerts(edge);
    if (takeAlerts(edge)) placeAlerts();
}

void HUDManager::freeAlerts(double edge) {
    std::size_t kept = 0;
    for (AheadAlert* alert : _activeAlerts) {
        const Token& target = *alert->target();
        if (target.x() < edge + target.boundingBox().width)
            releaseAlert(*alert);
        else
            _activeAlerts[kept++] = alert;
    }
    _activeAlerts.resize(kept);
}

// A token whose kind has no free alert now stays watched and takes one at a later refresh; a token id without an
// alert kind never takes one.
bool HUDManager::takeAlerts(double edge) {
    bool taken = false;
    for (std::size_t i = _monitored.size(); i-- > 0;) {
        Token& token = *_monitored[i];
        if (token.x() >= edge + AHEAD_ALERT_REACH || !takeAlert(token)) continue;
        _monitored.erase(_monitored.begin() + static_cast<std::ptrdiff_t>(i));
        taken = true;
    }
    return taken;
}

bool HUDManager::takeAlert(Token& token) {
    AlertPool* pool = alertPool(token.id());
    if (!pool) {
        if (firstTime(_unmarkedTokenIds, token.id()))
            platform::codec::report(DATA_NAME, "no alert entry for token id {}; its tokens ahead go unmarked",
                                    token.id());
        return false;
    }
    if (pool->free.empty()) return false;
    AheadAlert& alert = *pool->free.back();
    pool->free.pop_back();
    alert.setTarget(&token);
    addChildAt(&alert.graphic(), 0);
    _activeAlerts.push_back(&alert);
    return true;
}

void HUDManager::releaseAlert(AheadAlert& alert) {
    alert.setTarget(nullptr);
    alert.graphic().removeFromParent();
    alertPool(alert.targetType())->free.push_back(&alert);
}

// Each marker rests against the right edge at the height of its token as the camera shows it now.
void HUDManager::placeAlerts() {
    for (AheadAlert* alert : _activeAlerts) {
        const Token& target = *alert->target();
        const platform::scene::Point onHud = fromWorld(target.x(), target.y());
        alert->setX(_alertsRight);
        alert->setY(onHud.y);
    }
}

void HUDManager::resetAlerts() {
    for (AheadAlert* alert : _activeAlerts) releaseAlert(*alert);
    _activeAlerts.clear();
    _monitored.clear();
}

HUDManager::AlertPool* HUDManager::alertPool(int tokenId) {
    const auto found = std::find_if(_alertPools.begin(), _alertPools.end(),
                                    [tokenId](const AlertPool& pool) { return pool.tokenId == tokenId; });
    return found == _alertPools.end() ? nullptr : &*found;
}

// One beat: the number shrinks to half its size and fades out over a second, then the next one comes.
void HUDManager::beat() {
    _countdownField.setText(std::to_string(_countdownLeft));
    _countdownField.setScale(1);
    _countdownField.setAlpha(1);
    _countdownTween.reset(&_countdownField, 1, &platform::scene::Transitions::easeOut);
    _countdownTween.scaleTo(COUNTDOWN_END_SCALE);
    _countdownTween.fadeTo(0);
    _countdownTween.setOnComplete([this] {
        if (--_countdownLeft > 0)
            beat();
        else
            endCountdown();
    });
    _juggler.add(&_countdownTween);
}

void HUDManager::endCountdown() {
    _countdownLeft = 0;
    if (std::function<void()> onEnd = std::exchange(_countdownEnd, nullptr)) onEnd();
    removeChild(&_countdownField);
    PauseManager::instance().resume(GameplayManager::instance());
}

double HUDManager::hudWidth() {
    const platform::scene::Stage* onStage = stage();
    return (onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH) / scaleX();
}

double HUDManager::hudHeight() {
    const platform::scene::Stage* onStage = stage();
    return (onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT) / scaleY();
}

void HUDManager::placeBottomBar(bool shown) {
    _bottomBar.setY(barY(shown));
}

// Shown, the bar's buttons stand ITEM_LINEUP_BOTTOM_MARGIN above the bottom edge; hidden, the bar lies as far below it.
double HUDManager::barY(bool shown) {
    const double height = ITEM_HEIGHT + ITEM_LINEUP_BOTTOM_MARGIN;
    return shown ? hudHeight() - height : hudHeight() + height;
}

}   // namespace tidewhistle
