#pragma once
#include <cstddef>
#include <vector>

namespace platform::codec {
class DataReader;
}
namespace platform::scene {
class Texture;
}

namespace tidewhistle {

// Turns the run's distance into messages of the in-run queue: the one message of a run that beats the best
// distance of the earlier runs, and an alert at each listed distance, then at every increment past the last one.
class DistanceAlerts final {
public:
    // The alert values and the increment of "hud" > "distance-alerts"; what is missing or unusable is said once
    // and an alert every FALLBACK_INCREMENT metres stands in for it. Fetches the two icons.
    void init(const platform::codec::DataReader& hud);
    void reset();                            // the first alert next, the record message not yet given
    void initStartDistance(double metres);   // the first alert not below a head start's distance next
    // The record message and the next alert when they fall due at this distance, the record first; at most one
    // alert a call.
    void check(double metres);

    static constexpr double FALLBACK_INCREMENT = 500;
    static constexpr double RECORD_MINIMUM = 60;    // metres a run must pass before its record message
    static constexpr double MESSAGE_DURATION = 3;   // seconds, both kinds
    static constexpr double ALERT_TIME_TO_LIVE = 5;

private:
    void readValues(const platform::codec::DataReader& alerts);
    void readIncrement(const platform::codec::DataReader& alerts);
    bool recordBeaten(double metres) const;
    void postRecord(double metres);
    void postAlert();

    std::vector<double> _values;   // ascending, never empty after init
    double _increment = FALLBACK_INCREMENT;
    std::size_t _index = 0;   // of the next alert; the list's length once past it
    double _next = FALLBACK_INCREMENT;
    bool _recordGiven = false;
    platform::scene::Texture* _recordIcon = nullptr;   // not owned
    platform::scene::Texture* _alertIcon = nullptr;
};

}   // namespace tidewhistle
