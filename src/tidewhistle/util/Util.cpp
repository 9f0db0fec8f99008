#include "tidewhistle/util/Util.h"

#include "platform/runtime/NumberFormatter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tidewhistle {

namespace {

// Made once: the game's texts follow the "en" number rules whatever the machine's locale.
const platform::runtime::NumberFormatter& formatter() {
    static const platform::runtime::NumberFormatter FORMATTER("en");
    return FORMATTER;
}

}   // namespace

std::string Util::formatInt(std::int64_t value) {
    return formatter().formatInt(value);
}

std::string Util::formatNumber(double value) {
    return formatter().formatNumber(value);
}

std::string Util::formatTime(std::int64_t milliseconds) {
    constexpr std::int64_t MS_PER_SECOND = 1000;
    constexpr std::int64_t SECONDS_PER_HOUR = 3600;
    // As a clock time that many milliseconds after the epoch: before it counts back from the full hour.
    const std::int64_t seconds = milliseconds / MS_PER_SECOND - (milliseconds % MS_PER_SECOND < 0 ? 1 : 0);
    const std::int64_t withinHour = (seconds % SECONDS_PER_HOUR + SECONDS_PER_HOUR) % SECONDS_PER_HOUR;
    return fmt::format("{:02}:{:02}", withinHour / 60, withinHour % 60);
}

int Util::roundUpNearest(double value, int step) {
    const double rounded = std::ceil(value / step) * step;
    if (std::isnan(rounded)) return 0;
    constexpr double LOWEST = std::numeric_limits<int>::lowest();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rounded, LOWEST, HIGHEST));
}

}   // namespace tidewhistle
