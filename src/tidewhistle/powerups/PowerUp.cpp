/*
 * Runs the life of a timed power-up, from tuning data to expiry. Loading fills the levels, sound
 * ids and look textures; owning a level only sets its flag, and applyUpgrades must run afterwards
 * before the duration reflects it. Switching on starts the look, the event, the sounds and a
 * zeroed timer. Each update then advances that timer, reports progress at a limited pace and, once
 * the duration is reached, switches off through the virtual setEnabled, so a kind's own override
 * takes part.
 */
#include "tidewhistle/powerups/PowerUp.h"

#include "platform/codec/DataReader.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/GameSounds.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace tidewhistle {

namespace {

// The separator appears only between two non-empty parts, so a caller can append without tracking
// which part is first.
std::string join(std::string left, const std::string& right) {
    if (left.empty()) return right;
    if (right.empty()) return left;
    return left + ", " + right;
}

}   // namespace

// The two clocks belong to GameplayManager and are only pointed to, so they must outlive the
// power-up.
PowerUp::PowerUp()
    : _gameplayTime(&GameplayManager::instance().time()),
      _gameplayTimeScaled(&GameplayManager::instance().timeScaled()) {}

// Defined here because the header only declares the effect's type, and deleting it through
// unique_ptr needs the full type.
PowerUp::~PowerUp() = default;

void PowerUp::init(const DataReader& definition) {
    _id = definition.integer("id");
    _showUI = definition.integer("show-ui", 0) == 1;
    _activationSoundId = readSound(definition, "activation-sound");
    _loopSoundId = readSound(definition, "loop-sound");
    for (const DataReader& level : definition.items("upgrades", "upgrade")) {
        Upgrade upgrade;
        upgrade.id = level.integer("id");
        upgrade.duration = level.real("duration", 0);
        _upgrades.push_back(upgrade);
    }
    // Comes after the levels are appended, since readLooks uses their number when it reads each
    // count.
    readLooks(definition);
    _updateData.id = _id;
    _updateData.powerUp = this;
    setupText();
}

// The entries are laid out by their count, the first of two equal counts winning; each count without an entry of
// its own takes the look of the count below it.
void PowerUp::readLooks(const DataReader& definition) {
    const std::vector<DataReader> levels = definition.items("effect", "level");
    std::map<int, std::string> byCount;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        const int count = level->integerIn("upgrades", 0, static_cast<int>(_upgrades.size()), 0);
        byCount[count] = level->text("texture");
    }
    if (byCount.empty()) return;
    // Sized by the highest count plus one, as count 0 has a slot too. Entries at 1 ("a") and 3
    // ("b") give four slots, "", "a", "", "b", and the fill below turns them into "", "a", "a",
    // "b".
    _lookTextures.assign(static_cast<std::size_t>(byCount.rbegin()->first) + 1, std::string());
    for (auto& [count, texture] : byCount) _lookTextures[static_cast<std::size_t>(count)] = std::move(texture);
    for (std::size_t i = 1; i < _lookTextures.size(); ++i)
        if (_lookTextures[i].empty()) _lookTextures[i] = _lookTextures[i - 1];
}

void PowerUp::setupText() {}

// A result of -1 is what switchSounds takes as silence, for a missing key as well as for a failed
// read.
int PowerUp::readSound(const DataReader& definition, std::string_view key) {
    if (!definition.has(key)) return -1;
    const std::string name = definition.text(key);
    return definition.ok() ? GameSounds::dataItemId(name) : -1;
}

void PowerUp::activateUpgrade(int level) {
    if (Upgrade* upgrade = upgradeAt(level)) upgrade->enabled = true;
}

void PowerUp::deactivateUpgrade(int level) {
    if (Upgrade* upgrade = upgradeAt(level)) upgrade->enabled = false;
}

// The level is a position in the list, not a search for a matching id. The pointer is valid only
// until the list grows, so it should not be kept across init.
Upgrade* PowerUp::upgradeAt(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= _upgrades.size()) return nullptr;
    return &_upgrades[static_cast<std::size_t>(level)];
}

void PowerUp::applyUpgrades() {
    _duration = sumOver(&Upgrade::duration);
}

int PowerUp::activeUpgradesCount() const {
    return static_cast<int>(
        std::count_if(_upgrades.begin(), _upgrades.end(), [](const Upgrade& u) { return u.enabled; }));
}

std::size_t PowerUp::lookIndex() const {
    // Without this check the unsigned size minus one would wrap round to a huge index.
    if (_lookTextures.empty()) return 0;
    // Only the number of owned levels matters, not which ones. With four textures and five owned
    // levels the result is 3, the last look.
    return std::min(static_cast<std::size_t>(activeUpgradesCount()), _lookTextures.size() - 1);
}

// The events go out before the flag changes, so a listener reading enabled() sees the state being left.
void PowerUp::setEnabled(bool enabled) {
    if (_enabled && !enabled) {
        stopEffect();
        dispatchEventWith(Constants::EVENT_POWER_UP_DISABLED, this);
    } else if (!_enabled && enabled) {
        startEffect();
        dispatchEventWith(Constants::EVENT_POWER_UP_ENABLED, this);
    }
    // Asking for the state it already has skips both branches above, yet the sounds and the timer
    // are still handled: a repeated switch-off cleans up a remaining loop without sending an
    // event.
    _enabled = enabled;
    switchSounds(enabled);
    _elapsedTime = 0;
}

// At every switch-on the activation sound plays and the loop starts over, so at most one loop plays.
void PowerUp::switchSounds(bool on) {
    GameplayManager& gameplay = GameplayManager::instance();
    if (on && _activationSoundId >= 0) gameplay.playSound(_activationSoundId);
    if (_loopSound) {
        gameplay.cleanSound(_loopSound);
        _loopSound.reset();
    }
    if (on && _loopSoundId >= 0) _loopSound = gameplay.playSound(_loopSoundId);
}

void PowerUp::reset() {
    _enabled = false;
    _elapsedTime = 0;
    _lastUpdateDispatchTime = 0;
}

// The duration keeps its old sum until applyUpgrades runs again.
void PowerUp::erase() {
    _consumableQuantity = 0;
    for (Upgrade& upgrade : _upgrades) upgrade.enabled = false;
}

// The timer runs on the gameplay clock, which stands still while the tutorial freezes the run.
void PowerUp::update() {
    if (!_enabled) return;
    // Capped so that progress never passes 1: with a duration of 5, 4.99 plus a step of 0.03
    // becomes 5.
    _elapsedTime = std::min(_elapsedTime + _gameplayTime->deltaTime(), _duration);
    // The excess over the interval is not carried over, so steps of 1/60 s send an update at every
    // third step, after 0.05 s.
    if (_gameplayTime->time() - _lastUpdateDispatchTime >= UPDATE_DISPATCH_INTERVAL) dispatchUpdate();
    if (_elapsedTime >= _duration) {
        setEnabled(false);
        _elapsedTime = 0;
    }
}

// A duration of 0 counts as run out: the gauge shows empty rather than a division by zero.
void PowerUp::dispatchUpdate() {
    _updateData.progress = _duration > 0 ? _elapsedTime / _duration : 1;
    // The payload is the member itself, rewritten by the next update, so a listener that needs the
    // progress later must copy it.
    dispatchEventWith(Constants::EVENT_POWER_UP_UPDATE, &_updateData);
    _lastUpdateDispatchTime = _gameplayTime->time();
}

std::string PowerUp::getSummary() {
    // Levels switched since the last sum are counted before the text is made; the call is virtual,
    // so a kind's own sums are refreshed too.
    applyUpgrades();
    return GameTexts::format("powerups.t0006", Util::formatInt(duration()));
}

// Describes the level whether owned or not, leaving out values of 0. A range of 200 is shown as
// 10.
std::string PowerUp::getUpgradeSummary(int level) const {
    if (level < 0 || static_cast<std::size_t>(level) >= _upgrades.size()) return {};
    const Upgrade& upgrade = _upgrades[static_cast<std::size_t>(level)];
    std::string summary;
    if (upgrade.duration != 0) summary = join(summary, GameTexts::format("powerups.t0010", upgrade.duration));
    if (upgrade.range != 0)
        summary = join(summary, GameTexts::format("powerups.t0011", Util::formatInt(static_cast<std::int64_t>(
                                                                        upgrade.range * PIXELS_TO_METERS_FACTOR))));
    if (upgrade.coinBonus != 0) summary = join(summary, GameTexts::format("powerups.t0012", upgrade.coinBonus));
    if (upgrade.multiplier != 0)
        summary =
            join(summary, GameTexts::format("powerups.t0013", Util::formatInt(std::llround(upgrade.multiplier * 100))));
    return summary;
}

void PowerUp::setEffect(std::unique_ptr<platform::scene::DisplayObjectContainer> effect) {
    _effect = std::move(effect);
}

}   // namespace tidewhistle
