/*
 * Posts a feedback message when the run passes a listed distance or beats the record. init reads
 * the distances and the step used after the last one, then reset or initStartDistance picks the
 * next value to wait for. check compares the current distance with it, posts and moves on.
 */
#include "tidewhistle/hud/DistanceAlerts.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/hud/HudImage.h"
#include "tidewhistle/scores/GameStatsManager.h"
#include "tidewhistle/util/GameTexts.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace tidewhistle {

using platform::codec::DataReader;

namespace {

constexpr std::string_view DATA_NAME = "dat07";

// The fraction is cut, not rounded: 999.9 is shown as 999.
std::string formatMetres(double metres) {
    return Util::formatInt(static_cast<std::int64_t>(metres));
}

}   // namespace

void DistanceAlerts::init(const DataReader& hud) {
    _recordIcon = HudImage::texture("achievement_icon");
    _alertIcon = HudImage::texture("distance_icon");
    _values.clear();
    _increment = FALLBACK_INCREMENT;
    if (const std::optional<DataReader> alerts = hud.optionalObject("distance-alerts")) {
        readValues(*alerts);
        readIncrement(*alerts);
    } else {
        platform::codec::report(DATA_NAME, "{} > distance-alerts: missing; an alert every {} m", hud.path(),
                                FALLBACK_INCREMENT);
    }
    // reset and initStartDistance read the first and last value, so the list must never be empty.
    if (_values.empty()) _values.push_back(FALLBACK_INCREMENT);
    reset();
}

// Values that are no numbers are faults of the reader and left out.
void DistanceAlerts::readValues(const DataReader& alerts) {
    for (const DataReader& item : alerts.items("distance")) {
        // A bad item still yields a number, so a grown fault count is what tells it apart.
        const std::size_t faults = item.faults().size();
        const double value = item.real();
        if (item.faults().size() == faults) _values.push_back(value);
    }
    // The binary search in initStartDistance needs ascending order.
    std::sort(_values.begin(), _values.end());
    if (_values.empty())
        platform::codec::report(DATA_NAME, "{} > distance: no values; an alert every {} m", alerts.path(),
                                FALLBACK_INCREMENT);
}

void DistanceAlerts::readIncrement(const DataReader& alerts) {
    const double increment = alerts.real("post-list-increment", 0);
    // A step of 0 would be a divisor in initStartDistance and would keep the next value from
    // moving on.
    if (increment > 0) {
        _increment = increment;
        return;
    }
    platform::codec::report(DATA_NAME, "{} > post-list-increment: missing or not above 0; {} m instead", alerts.path(),
                            FALLBACK_INCREMENT);
}

void DistanceAlerts::reset() {
    _recordGiven = false;
    _index = 0;
    _next = _values.front();
}

// Past the list, the next value is the first step of the increment from the last listed value that reaches the
// distance, counted at once rather than stepped to.
void DistanceAlerts::initStartDistance(double metres) {
    // A start exactly on a listed value keeps that value as the next one.
    const auto found = std::lower_bound(_values.begin(), _values.end(), metres);
    _index = static_cast<std::size_t>(found - _values.begin());
    if (found != _values.end()) {
        _next = *found;
        return;
    }
    const double last = _values.back();
    // With a last value of 500, a step of 250 and a start at 1100, 600 / 250 is rounded up to 3
    // steps, giving 1250.
    _next = last + std::ceil((metres - last) / _increment) * _increment;
    // Floating-point rounding can leave the result just short of the distance; one more step makes
    // up for it.
    if (_next < metres) _next += _increment;
}

void DistanceAlerts::check(double metres) {
    if (recordBeaten(metres)) postRecord(metres);
    // Each call posts at most one distance alert; after a jump over several values, the later
    // calls catch up one by one.
    if (metres < _next) return;
    postAlert();
    ++_index;
    // After a last value of 500 with a step of 250, the alerts go on at 750, 1000 and so forth.
    _next = _index < _values.size() ? _values[_index] : _next + _increment;
}

// The record is that of the earlier runs: the statistics raise it only at a death.
bool DistanceAlerts::recordBeaten(double metres) const {
    // A record of 0 means there is none to beat, so a first run posts no record message.
    const double record = GameStatsManager::instance().distanceRecord();
    return !_recordGiven && metres > record && record > 0 && metres > RECORD_MINIMUM;
}

void DistanceAlerts::postRecord(double metres) {
    // Set so that the message comes once until the next reset, although the distance stays above
    // the record.
    _recordGiven = true;
    FeedbackSystem::instance().addMessage(GameTexts::format<std::string>("stats.t0092", formatMetres(metres)),
                                          _recordIcon, FeedbackSystem::MESSAGE_PRIORITY_NOW, MESSAGE_DURATION,
                                          FeedbackSystem::MESSAGE_TIME_TO_LIVE_FOREVER);
}

void DistanceAlerts::postAlert() {
    // Shows the value that was passed, not the current distance: at 503 m the text says 500 m.
    // check must therefore post before it moves the value on.
    FeedbackSystem::instance().addMessage(formatMetres(_next) + " m", _alertIcon, FeedbackSystem::DEFAULT_PRIORITY,
                                          MESSAGE_DURATION, ALERT_TIME_TO_LIVE);
}

}   // namespace tidewhistle
