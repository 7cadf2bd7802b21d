// The test command runs every benchmark program once for a moment, to catch one that can no
// longer run (SPELLREEL_BENCH_QUICK=1, set by its ctest entry). These shrink the fixed lengths
// a benchmark asks for, which the command line's --benchmark_min_time cannot override.
#pragma once

#include <cstdlib>

namespace bench {

inline bool quickCheck() {
    const char* v = std::getenv("SPELLREEL_BENCH_QUICK");
    return v && *v && *v != '0';
}

// Seconds of measuring for a benchmark that asks for a minimum time.
inline double minTime(double seconds) {
    return quickCheck() ? 0.001 : seconds;
}

// A fixed count of iterations or repetitions.
inline int count(int n) {
    return quickCheck() ? 1 : n;
}

} // namespace bench
