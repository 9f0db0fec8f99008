#include "tidewhistle/powerups/Boost.h"

#include "platform/codec/DataReader.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

void Boost::init(const DataReader& definition) {
    PowerUp::init(definition);
    _accelerateTime = definition.real("accelerate-time");
    _decelerateTime = definition.real("decelerate-time");
    _speedFactor = definition.real("speed-factor");
}

void Boost::setupText() {
    _name = GameTexts::get("powerups.t0002");
}

void Boost::setEnabled(bool enabled) {
    applyUpgrades();
    PowerUp::setEnabled(enabled);
}

}   // namespace tidewhistle
