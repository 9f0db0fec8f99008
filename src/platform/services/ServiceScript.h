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
    // A bad line: its number, counted from 1, and what is wrong with it.
    struct Problem {
        int line = 0;
        std::string message;
    };

    // Adds the rules of a text; with any bad line nothing is added and every bad line is returned.
    std::vector<Problem> parse(std::string_view text);
    // Adds the rules of a file; false after reporting each problem on stderr as "FILE:LINE: message" (a file that
    // cannot be read, or is no text file, has one line).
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

}   // namespace platform::services
