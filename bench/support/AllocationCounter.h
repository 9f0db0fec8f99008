#pragma once

namespace tidewhistle::bench {

// Counts every allocation of the process through replaced global operator new, so that a benchmark can show
// that a frame in steady state allocates nothing.
class AllocationCounter {
public:
    static long count();   // allocations since the start of the process
};

} // namespace tidewhistle::bench
