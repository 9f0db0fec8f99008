/*
 * A timed power-up whose levels add a coin bonus and a factor to the shared duration. Loading runs
 * the base first, then fills in the two extra values and builds the rings from the looks the base
 * has read. Each update runs the timer, then the rings on the unscaled gameplay clock.
 */
#include "tidewhistle/powerups/Multiplier.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

namespace tidewhistle {

namespace {
// The multiplier's rings grow out of the player while fading out.
constexpr RingPulse::Pass RINGS{1, 0, 0, 2.5, RingPulse::IMAGE_ALPHA, 0};
}   // namespace

Multiplier::Multiplier() : _rings(RINGS) {}

void Multiplier::init(const DataReader& definition) {
    PowerUp::init(definition);
    for (const DataReader& level : definition.items("upgrades", "upgrade")) {
        // Found by id as a position in the levels that PowerUp::init has just appended.
        Upgrade* upgrade = upgradeAt(level.integer("id"));
        if (!upgrade) continue;
        // The fraction is cut, so 2.9 counts as 2.
        upgrade->coinBonus = static_cast<int>(level.real("coin-bonus", 0));
        upgrade->multiplier = level.real("multiplier", 0);
    }
    setEffect(_rings.build(lookTextures()));
}

void Multiplier::setupText() {
    _name = GameTexts::get("powerups.t0003");
}

std::string Multiplier::getSummary() {
    const std::string summary = PowerUp::getSummary();
    return summary + GameTexts::format("powerups.t0008", coinBonus(), Util::formatNumber(multiplier()));
}

void Multiplier::update() {
    PowerUp::update();
    _rings.advance(gameplayTime().deltaTime());
}

}   // namespace tidewhistle
