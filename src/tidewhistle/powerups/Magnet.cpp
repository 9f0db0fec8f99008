#include "tidewhistle/powerups/Magnet.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <cstdint>

namespace tidewhistle {

void Magnet::init(const DataReader& definition) {
    PowerUp::init(definition);
    for (const DataReader& level : definition.items("upgrades", "upgrade"))
        if (Upgrade* upgrade = upgradeAt(level.integer("id"))) upgrade->range = level.real("range", 0);
    applyUpgrades();
}

void Magnet::setupText() {
    _name = GameTexts::get("powerups.t0001");
}

void Magnet::applyUpgrades() {
    PowerUp::applyUpgrades();
    _range = sumOver(&Upgrade::range);
}

std::string Magnet::getSummary() {
    std::string summary = PowerUp::getSummary();
    applyUpgrades();
    return summary + GameTexts::format("powerups.t0007",
                                       Util::formatInt(static_cast<std::int64_t>(_range * PIXELS_TO_METERS_FACTOR)));
}

void Magnet::setEnabled(bool enabled) {
    applyUpgrades();
    PowerUp::setEnabled(enabled);
}

}   // namespace tidewhistle
