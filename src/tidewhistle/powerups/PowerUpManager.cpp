/*
 * Builds the power-ups from the tuning table into a list where a power-up's position is its id,
 * then changes that list in answer to game events. Start-up has a fixed order: the table is
 * loaded, the listeners are added, and the save is read last, because its ids are looked up in the
 * loaded list. Token pickups and the player's death switch power-ups on and off. Purchases pass
 * through rewardedPowerUp to changeUpgrade or changeStock, which write the new state into the save
 * object. A position without a power-up holds null, so the loops test for it.
 */
#include "tidewhistle/powerups/PowerUpManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/LevelManager.h"
#include "tidewhistle/powerups/Boost.h"
#include "tidewhistle/powerups/Magnet.h"
#include "tidewhistle/powerups/Multiplier.h"
#include "tidewhistle/powerups/SecondChance.h"
#include "tidewhistle/tokens/Token.h"
#include "tidewhistle/tutorial/Tutorial.h"
#include "tidewhistle/util/CustomData.h"
#include "tidewhistle/util/IdTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::scene::Event;

namespace {

constexpr std::string_view WITHOUT_IT = "no power-up can be used";
constexpr int FIRST_HINT_STEP = 1001;   // the tutorial's hint for each power-up, in id order

// The four kinds the tuning data may name, by the last part of their class names.
struct Kind {
    // Compared with what create leaves of the class name once the package prefix is cut off.
    std::string_view name;
    std::unique_ptr<PowerUp> (*make)();
};
// Gives the kinds creators of one common type, so that KINDS can hold them as plain function
// pointers.
template <class T>
std::unique_ptr<PowerUp> make() {
    return std::make_unique<T>();
}
// The order here has no meaning: a kind is found by name, and its id comes from the tuning data.
constexpr std::array<Kind, 4> KINDS{{
    {"Magnet", &make<Magnet>},
    {"Boost", &make<Boost>},
    {"Multiplier", &make<Multiplier>},
    {"SecondChance", &make<SecondChance>},
}};

// A stock stays within 0 and the int range whatever is added to it.
int clampStock(long long stock) {
    // The limit is applied in 64 bits, before the narrowing: 2147483647 plus 1 arrives as
    // 2147483648 and leaves as 2147483647.
    return static_cast<int>(std::clamp<long long>(stock, 0, std::numeric_limits<int>::max()));
}

}   // namespace

PowerUpManager::~PowerUpManager() = default;

void PowerUpManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    // Without the table the list stays empty and the steps below still run; lookups then find no
    // power-up.
    if (const std::optional<Data> table = CustomData::read(TABLE_NAME, WITHOUT_IT)) load(*table);
    Game& game = Game::instance();
    init(game, game.saveObject());
    readSave(game.saveObject());
}

std::unique_ptr<PowerUp> PowerUpManager::create(std::string_view className) {
    // The test also makes the cut below valid, since the prefix is known to be there. What remains
    // must equal a name in KINDS exactly, including case.
    if (!className.starts_with(CLASS_PACKAGE)) return nullptr;
    className.remove_prefix(CLASS_PACKAGE.size());
    for (const Kind& kind : KINDS)
        if (kind.name == className) return kind.make();
    return nullptr;
}

void PowerUpManager::load(const Data& table) {
    auto slots = IdTable::read<std::unique_ptr<PowerUp>>(
        table, {TABLE_NAME, "power-ups", "power-up", WITHOUT_IT}, &PowerUpManager::read,
        [](const std::unique_ptr<PowerUp>& powerUp) { return powerUp->id(); });
    // Destroys the power-ups of an earlier load, so pointers that getPowerUp handed out before are
    // no longer valid.
    _powerUps.clear();
    for (auto& slot : slots) {
        // An entry that was left out becomes null instead of closing the gap. With id 1 missing,
        // the list is 0, null, 2, 3, and id 2 is still found at position 2.
        _powerUps.push_back(slot ? std::move(*slot) : nullptr);
        if (_powerUps.back()) adopt(*_powerUps.back());
    }
}

std::optional<std::unique_ptr<PowerUp>> PowerUpManager::read(const DataReader& entry) {
    std::unique_ptr<PowerUp> powerUp = create(entry.text("class"));
    if (!powerUp) {
        // A fault already noted on the entry, as when the class text could not be read, is not
        // followed by a second one about the kind.
        if (entry.ok()) entry.fault("class", "one of the four power-up classes");
        return std::nullopt;
    }
    powerUp->init(entry);
    // Faults gather on the entry while the power-up reads its values, so they are checked only
    // after init; a power-up with a faulty entry is destroyed here.
    return entry.ok() ? std::optional(std::move(powerUp)) : std::nullopt;
}

// A power-up taken in owns its base level, and its events go out again on the manager.
void PowerUpManager::adopt(PowerUp& powerUp) {
    powerUp.activateUpgrade(0);
    for (const auto type :
         {Constants::EVENT_POWER_UP_ENABLED, Constants::EVENT_POWER_UP_DISABLED, Constants::EVENT_POWER_UP_UPDATE})
        powerUp.addEventListener(type, this, &PowerUpManager::relay);
}

void PowerUpManager::init(platform::scene::EventDispatcher& game, Data& saveObject) {
    // Only the address is kept, so the object must outlive the purchase events. It is set before
    // the listeners are added because the purchase handlers write through it.
    _saveObject = &saveObject;
    LevelManager::instance().addEventListener(Constants::EVENT_TOKEN_COLLISION, this,
                                              &PowerUpManager::onTokenCollision);
    GameplayManager::instance().addEventListener(Constants::EVENT_PLAYER_DIED, this, &PowerUpManager::onPlayerDied);
    game.addEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASED, this, &PowerUpManager::onUpgradePurchased);
    game.addEventListener(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASED, this, &PowerUpManager::onConsumablePurchased);
    game.addEventListener(Constants::EVENT_POWER_UP_UPGRADE_PURCHASE_CANCELLED, this,
                          &PowerUpManager::onUpgradePurchaseCancelled);
    game.addEventListener(Constants::EVENT_POWER_UP_CONSUMABLE_PURCHASE_CANCELLED, this,
                          &PowerUpManager::onConsumablePurchaseCancelled);
}

void PowerUpManager::relay(Event& event) {
    // Two payload types travel under the relayed events, so they are tried in turn and sent on
    // under the same event type. An event with neither payload goes no further.
    if (PowerUp* powerUp = event.data<PowerUp>())
        dispatchEventWith(event.type(), powerUp);
    else if (PowerUpUpdateData* update = event.data<PowerUpUpdateData>())
        dispatchEventWith(event.type(), update);
}

void PowerUpManager::reset() {
    for (const auto& powerUp : _powerUps)
        if (powerUp) powerUp->reset();
}

void PowerUpManager::erase() {
    for (const auto& powerUp : _powerUps) {
        if (!powerUp) continue;
        powerUp->erase();
        // Comes after the wipe, which would otherwise leave the player without the base level. The
        // save object is not touched here.
        powerUp->activateUpgrade(0);
    }
}

PowerUp* PowerUpManager::getPowerUp(int id) const {
    // Covers the -1 that the callers' readers give for a missing id. A valid position can still
    // hold null, so callers must test the result either way.
    if (id < 0 || static_cast<std::size_t>(id) >= _powerUps.size()) return nullptr;
    return _powerUps[static_cast<std::size_t>(id)].get();
}

bool PowerUpManager::isPowerUpActive(int id) const {
    const PowerUp* powerUp = getPowerUp(id);
    return powerUp && powerUp->enabled();
}

void PowerUpManager::update() {
    for (auto powerUp = _powerUps.rbegin(); powerUp != _powerUps.rend(); ++powerUp)
        if (*powerUp) (*powerUp)->update();
}

// A pickup costs no stock; also a power-up already on starts over.
void PowerUpManager::onTokenCollision(Event& event) {
    ManagerTrace::heard(NAME, event);
    const Token* token = event.data<const Token>();
    // Tokens of other types, coins among them, come through the same event and are ignored here.
    if (!token || token->targetType() != Constants::TOKEN_TYPE_POWER_UP) return;
    PowerUp* powerUp = getPowerUp(token->targetId());
    if (!powerUp) return;
    powerUp->setEnabled(true);
    // The id is the offset from the first hint: id 2 leads to step 1003. Renumbering the power-ups
    // therefore shifts their hints.
    Tutorial::instance().goTo(FIRST_HINT_STEP + powerUp->id());
}

void PowerUpManager::onPlayerDied(Event& event) {
    ManagerTrace::heard(NAME, event);
    // Goes through the virtual setEnabled, so an override such as SecondChance's runs at a death
    // too.
    for (const auto& powerUp : _powerUps)
        if (powerUp) powerUp->setEnabled(false);
}

// ==== Purchases ==================================================================================================

void PowerUpManager::onUpgradePurchased(Event& event) {
    changeUpgrade(event, true);
}

void PowerUpManager::onUpgradePurchaseCancelled(Event& event) {
    changeUpgrade(event, false);
}

void PowerUpManager::onConsumablePurchased(Event& event) {
    // The amount comes from the reward itself; the 1 here and the -1 for a cancellation only give
    // the direction.
    changeStock(event, 1);
}

void PowerUpManager::onConsumablePurchaseCancelled(Event& event) {
    changeStock(event, -1);
}

// A reward's {"powerUpId", "upgradeId"}; a power-up that is on keeps its duration until its next recalculation.
void PowerUpManager::changeUpgrade(const Event& event, bool owned) {
    PowerUp* powerUp = rewardedPowerUp(event, "upgrade reward");
    if (!powerUp) return;
    // The payload can be dereferenced because rewardedPowerUp returns null when there is none. A
    // missing level reads as -1 and ends in the report below.
    const int level = DataReader(*event.data<const Data>(), "upgrade reward").integer("upgradeId", -1);
    if (level < 0 || static_cast<std::size_t>(level) >= powerUp->upgrades().size())
        platform::codec::report("upgrade reward", "power-up {} has no level {}", powerUp->id(), level);
    else if (owned)
        powerUp->activateUpgrade(level);
    else
        powerUp->deactivateUpgrade(level);
    writeSave(*_saveObject);
}

// A reward's {"powerUpId", "value"}: the stock grows or shrinks by the value, never below 0.
void PowerUpManager::changeStock(const Event& event, int sign) {
    PowerUp* powerUp = rewardedPowerUp(event, "consumable reward");
    if (!powerUp) return;
    const long long value = DataReader(*event.data<const Data>(), "consumable reward").integer("value", 0);
    // The reward's value is held in 64 bits, so neither the sign nor the sum can overflow before
    // the clamp. A stock of 2 with 5 cancelled gives -3, which is stored as 0.
    powerUp->setConsumableQuantity(clampStock(powerUp->consumableQuantity() + sign * value));
    writeSave(*_saveObject);
}

PowerUp* PowerUpManager::rewardedPowerUp(const Event& event, std::string_view what) const {
    ManagerTrace::heard(NAME, event);
    const auto* data = event.data<const Data>();
    // An event without a payload is dropped without a report, whereas an id that names no power-up
    // is reported below.
    if (!data) return nullptr;
    const int id = DataReader(*data, std::string(what)).integer("powerUpId", -1);
    PowerUp* powerUp = getPowerUp(id);
    if (!powerUp) platform::codec::report(what, "no power-up of id {}", id);
    return powerUp;
}

// ==== Save =======================================================================================================

void PowerUpManager::writeSave(Data& saveObject) const {
    Data list = Data::array();
    for (const auto& powerUp : _powerUps) {
        // Gaps can be left out because an entry carries its own id and is not found by its place
        // in the list.
        if (!powerUp) continue;
        Data owned = Data::array();
        for (const Upgrade& upgrade : powerUp->upgrades())
            if (upgrade.enabled) owned.push_back(upgrade.id);
        list.push_back(
            Data{{"id", powerUp->id()}, {"consumableQuantity", powerUp->consumableQuantity()}, {"upgrades", owned}});
    }
    // The list lies under the key twice, an object within the save and the array within that
    // object. readSave unpacks the same two layers, so both must change together.
    saveObject[std::string(SAVE_KEY)] = Data{{std::string(SAVE_KEY), std::move(list)}};
}

// Saved stocks and levels are added to the base level owned at start-up. A saved id or level that names nothing
// is reported and skipped; a stock below 0 counts as 0.
void PowerUpManager::readSave(const Data& saveObject) {
    const DataReader save(saveObject, "save");
    const std::optional<DataReader> own = save.optionalObject(SAVE_KEY);
    // A save without this object leaves the stocks and levels as they are.
    if (!own) return;
    const std::vector<DataReader> entries = own->items(SAVE_KEY);
    // Runs from the last entry to the first. If an id occurs twice, the earlier entry's stock is
    // set last and stays, while the levels of both add up.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        PowerUp* powerUp = getPowerUp(entry->integer("id", -1));
        if (!powerUp) {
            entry->fault("id", "the id of a power-up");
            continue;
        }
        // Read in 64 bits so that a number beyond the int range is clamped instead of wrapped.
        powerUp->setConsumableQuantity(clampStock(entry->int64("consumableQuantity")));
        const std::vector<DataReader> levels = entry->items("upgrades");
        for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
            const int id = level->integer();
            if (id < 0 || static_cast<std::size_t>(id) >= powerUp->upgrades().size())
                level->fault("", "the id of one of the power-up's levels");
            else
                powerUp->activateUpgrade(id);
        }
    }
    save.reportFaults("");
}

}   // namespace tidewhistle
