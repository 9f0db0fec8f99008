#pragma once

namespace tidewhistle::bench {

// Counts every heap allocation of the process, SDL's and every other library's as well as ours: the benchmark
// executables replace malloc and its kin (and so operator new, which ends in malloc) with counting forwarders, so
// that a benchmark can show that a frame in steady state allocates nothing.
class AllocationCounter {
public:
    static long count();   // allocations since the start of the process
};

}   // namespace tidewhistle::bench
