// The shared uniform random source. Seed it for reproducible runs. Whoever runs a game can
// hand it a generator of the run's own (use), so a run draws nothing left by another.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t s);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static std::mt19937_64& generator();
    // Draws from `source` from now on (null: the process's own generator); returns the one
    // used until now, or null when that was the process's own.
    static std::mt19937_64* use(std::mt19937_64* source);
};

} // namespace engine
