// The shared uniform random source. Seed it for reproducible runs.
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
};

} // namespace engine
