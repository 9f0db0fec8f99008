#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// One scripted answer of an outside operation: its outcome word ("succeed", "cancel", "yes", ...) and the
// arguments that followed it on the rule's line, already checked against the operation's grammar.
struct ServiceOutcome {
    std::string word;
    std::vector<std::string> args;

    bool is(std::string_view outcome) const { return word == outcome; }
    std::string arg(std::size_t index, std::string_view fallback = {}) const;
    long long intArg(std::size_t index, long long fallback = 0) const;
    double numberArg(std::size_t index, double fallback = 0) const;
};

}   // namespace platform::services
