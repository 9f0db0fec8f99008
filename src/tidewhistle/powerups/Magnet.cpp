#include "tidewhistle/powerups/Magnet.h"

#include "platform/codec/DataReader.h"
#include "platform/scene/Event.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/gameplay/PositionUpdateData.h"
#include "tidewhistle/powerups/Multiplier.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <cstdint>

namespace tidewhistle {

namespace {
// The magnet's rings shrink into the player while fading in.
constexpr RingPulse::Pass RINGS{2.8, 3.3, 2.8, 0, 0, RingPulse::IMAGE_ALPHA};
}   // namespace

Magnet::Magnet() : _rings(RINGS), _pull(*this) {}

void Magnet::init(const DataReader& definition) {
    PowerUp::init(definition);
    for (const DataReader& level : definition.items("upgrades", "upgrade"))
        if (Upgrade* upgrade = upgradeAt(level.integer("id"))) upgrade->range = level.real("range", 0);
    applyUpgrades();
    setEffect(_rings.build(lookTextures()));
}

void Magnet::setupText() {
    _name = GameTexts::get("powerups.t0001");
}

void Magnet::applyUpgrades() {
    PowerUp::applyUpgrades();
    setRange(sumOver(&Upgrade::range));
}

void Magnet::applyMultiplier(const Multiplier& multiplier) {
    PowerUp::applyMultiplier(multiplier);
    setRange(_range * multiplier.multiplier());
}

void Magnet::setRange(double range) {
    _range = range;
    _effectBox.width = _effectBox.height = 2 * range;
}

std::string Magnet::getSummary() {
    const std::string summary = PowerUp::getSummary();   // it recalculates the reach with the duration
    return summary + GameTexts::format("powerups.t0007",
                                       Util::formatInt(static_cast<std::int64_t>(_range * PIXELS_TO_METERS_FACTOR)));
}

// From off, the rings of the owned levels, the running multiplier's factor, the player's moves; a magnet picked up
// again while on runs on its plain sums.
void Magnet::switchOn() {
    _rings.show(lookIndex());
    applyRunningMultiplier();
    listen(true);
}

void Magnet::listen(bool listen) {
    listenForMultiplier(listen);
    setListening(GameplayManager::instance(), Constants::EVENT_PLAYER_POSITION_CHANGED,
                 &Magnet::onPlayerPositionChanged, listen);
}

// Only the section the player is in is searched.
void Magnet::onPlayerPositionChanged(platform::scene::Event& event) {
    const auto* position = event.data<const PositionUpdateData>();
    if (!enabled() || !position) return;
    _effectBox.x = position->x - _range;
    _effectBox.y = position->y - _range;
    if (const StageSection* section = GameplayManager::instance().currentSection()) _pull.capture(*section, _effectBox);
}

void Magnet::reset() {
    PowerUp::reset();
    _pull.release();
}

// Pulled tokens keep coming after the switch-off, on the scaled clock, so they speed up with the course.
void Magnet::update() {
    PowerUp::update();
    ClipGroup& player = GameplayManager::instance().playerAvatar();
    _pull.chase(player.x(), player.y(), gameplayTimeScaled().deltaTime());
    _rings.advance(gameplayTime().deltaTime());
}

}   // namespace tidewhistle
