#pragma once
#include "platform/runtime/RuntimeOptions.h"

#include <iostream>
#include <optional>

namespace platform::runtime {

// Reads the command line shared by players, tests and benchmarks into RuntimeOptions. --help and --version
// print and end the program with status 0; a bad argument prints what is wrong and ends it with status 2.
class CommandLine {
public:
    // Either options to run with, or the status to end the program with at once.
    struct Outcome {
        std::optional<RuntimeOptions> options;
        int exitStatus = 0;
    };

    static Outcome parse(int argc, const char* const* argv, std::ostream& out = std::cout,
                         std::ostream& err = std::cerr);

    static constexpr int BAD_ARGUMENTS = 2;
};

} // namespace platform::runtime
