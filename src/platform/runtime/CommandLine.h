#pragma once
#include "platform/runtime/AppIdentity.h"
#include "platform/runtime/RuntimeOptions.h"

#include <iostream>
#include <optional>

namespace platform::runtime {

// Reads the command line shared by players, tests and benchmarks into RuntimeOptions. --help and --version
// print the application's description and version and end the program with status 0; a bad argument is
// reported on stderr and ends it with status 2.
class CommandLine {
public:
    // Either options to run with, or the status to end the program with at once.
    struct Outcome {
        std::optional<RuntimeOptions> options;
        int exitStatus = 0;
    };

    static Outcome parse(int argc, const char* const* argv, const AppIdentity& identity = {},
                         std::ostream& out = std::cout);

    static constexpr int BAD_ARGUMENTS = 2;
};

}   // namespace platform::runtime
