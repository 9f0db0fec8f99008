#include "tidewhistle/powerups/Multiplier.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

namespace tidewhistle {

void Multiplier::init(const DataReader& definition) {
    PowerUp::init(definition);
    for (const DataReader& level : definition.items("upgrades", "upgrade")) {
        Upgrade* upgrade = upgradeAt(level.integer("id"));
        if (!upgrade) continue;
        upgrade->coinBonus = static_cast<int>(level.real("coin-bonus", 0));
        upgrade->multiplier = level.real("multiplier", 0);
    }
}

void Multiplier::setupText() {
    _name = GameTexts::get("powerups.t0003");
}

std::string Multiplier::getSummary() {
    std::string summary = PowerUp::getSummary();
    applyUpgrades();
    return summary + GameTexts::format("powerups.t0008", coinBonus(), Util::formatNumber(multiplier()));
}

void Multiplier::setEnabled(bool enabled) {
    applyUpgrades();
    PowerUp::setEnabled(enabled);
}

}   // namespace tidewhistle
