#pragma once
#include "platform/services/ServiceOutcome.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// One scriptable operation of an outside package: its rule name, the outcomes its rules may give and the outcome
// in force while no rule names it. Declarations (products, liked pages) add facts instead of queueing answers.
struct ServiceOperation {
    std::string_view name;
    std::string_view grammar;    // alternatives split by " | "; slots <int>, <number>, <id>, <reason>; [slot] optional
    std::string_view fallback;   // empty for declarations
    bool declaration = false;
};

// The table of every scriptable operation of the services layer, and the matching of a rule's words against it.
class ServiceOperations {
public:
    ServiceOperations() = delete;

    static std::span<const ServiceOperation> all();
    static const ServiceOperation* find(std::string_view name);

    // The outcome of the words after the operation's name, or nullopt when they fit none of its alternatives.
    static std::optional<ServiceOutcome> match(const ServiceOperation& operation,
                                               const std::vector<std::string>& words);
    // The operation's fallback as an outcome.
    static ServiceOutcome fallback(const ServiceOperation& operation);
};

}   // namespace platform::services
