#include "tidewhistle/game/IntegrityFailure.h"

#include <cstdio>
#include <string>
#include <utility>

namespace tidewhistle {

IntegrityFailure::IntegrityFailure(AnalyticsSink analytics, Exit exit)
    : _analytics(std::move(analytics)), _exit(std::move(exit)) {}

void IntegrityFailure::report(std::string_view analyticsEvent, std::string_view fault) const {
    std::fprintf(stderr, "tidewhistle: integrity check failed: %.*s\n", static_cast<int>(fault.size()), fault.data());
    std::fflush(stderr);
    _analytics(analyticsEvent);
    _exit(EXIT_STATUS);
}

} // namespace tidewhistle
