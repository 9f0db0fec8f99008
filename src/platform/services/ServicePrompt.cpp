/*
 * Maps an index to a prompt's choice so that a bad index or safeChoice still ends on an existing
 * one.
 */
#include "platform/services/ServicePrompt.h"

namespace platform::services {

int ServicePrompt::safeIndex() const {
    return safeChoice >= 0 && safeChoice < static_cast<int>(choices.size()) ? safeChoice : 0;
}

const ServiceChoice& ServicePrompt::choiceAt(int index) const {
    // The result is a reference, so the empty choice must outlive the call.
    static const ServiceChoice none;
    if (choices.empty()) return none;
    const bool known = index >= 0 && index < static_cast<int>(choices.size());
    return choices[static_cast<std::size_t>(known ? index : safeIndex())];
}

}   // namespace platform::services
