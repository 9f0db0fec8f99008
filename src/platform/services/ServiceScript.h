#pragma once
#include "platform/services/ServiceOutcome.h"

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The scripted outcomes of the outside operations, from a --services file or a test: one rule a line,
// "OPERATION OUTCOME [ARGUMENT...]", blank lines and lines opening with '#' ignored. Rules for one operation
// queue up: each call takes the next, and the last stays in force; without a rule the operation's fallback holds.
class ServiceScript {
public:
    // Adds the rules of a text; with any bad line nothing is added and each problem is returned as
    // "SOURCE:LINE: message".
    std::vector<std::string> parse(std::string_view text, std::string_view source);
    // Adds the rules of a file; false after reporting the file's problems on stderr.
    bool load(const std::filesystem::path& file);

    // The outcome for one call of the operation (the next queued one).
    ServiceOutcome next(std::string_view operation);
    // The outcome the next call would take, without taking it.
    ServiceOutcome peek(std::string_view operation) const;
    // Every fact declared for a declaration operation, in file order.
    std::vector<ServiceOutcome> declarations(std::string_view operation) const;

    void clear() { _rules.clear(); }

private:
    std::map<std::string, std::deque<ServiceOutcome>, std::less<>> _rules;
};

} // namespace platform::services
