#pragma once
#include <functional>
#include <string_view>

namespace tidewhistle {

// The one reaction to a failed tamper check of the data manifest or of the save game: the fault is named on
// stderr, the check's analytics event is logged without parameters, and the application ends at once.
class IntegrityFailure {
public:
    using AnalyticsSink = std::function<void(std::string_view eventName)>;
    using Exit = std::function<void(int status)>;

    IntegrityFailure(AnalyticsSink analytics, Exit exit);

    void report(std::string_view analyticsEvent, std::string_view fault) const;

    static constexpr int EXIT_STATUS = 3;

private:
    AnalyticsSink _analytics;
    Exit _exit;
};

}   // namespace tidewhistle
