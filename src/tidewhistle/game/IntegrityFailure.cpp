/*
 * Passes a failed check on to two callbacks supplied at construction.
 */
#include "tidewhistle/game/IntegrityFailure.h"

#include "platform/codec/Report.h"

#include <utility>

namespace tidewhistle {

// Neither callback may be empty: report() calls both unchecked.
IntegrityFailure::IntegrityFailure(AnalyticsSink analytics, Exit exit)
    : _analytics(std::move(analytics)), _exit(std::move(exit)) {}

void IntegrityFailure::report(std::string_view analyticsEvent, std::string_view fault) const {
    platform::codec::report("integrity check", "failed: {}", fault);
    _analytics(analyticsEvent);
    // Comes last, as a terminating exit would skip whatever followed.
    _exit(EXIT_STATUS);
}

}   // namespace tidewhistle
