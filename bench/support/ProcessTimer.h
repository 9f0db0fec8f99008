#pragma once
#include <string>
#include <vector>

namespace tidewhistle::bench {

// Runs a program as a whole process, its output thrown away, and measures it as the system accounts for it: the
// wall time from start to reaped exit, and the CPU time and peak memory of the finished child.
class ProcessTimer {
public:
    struct Run {
        bool succeeded = false;   // started and exited with status 0
        double wallMs = 0;
        double cpuMs = 0;   // user and system
        long peakKb = 0;    // largest resident set; Linux counts in the spawning process's own peak
    };

    static Run run(const std::vector<std::string>& command);
};

}   // namespace tidewhistle::bench
