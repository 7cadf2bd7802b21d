/*
 * Draws go through gen(), which picks the generator installed with use() or else a process-wide
 * one seeded from random_device at first need.
 */
#include "engine/core/random.h"

#include <utility>

namespace engine {

namespace {
std::mt19937_64& processGen() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
// Borrowed: the caller keeps it alive until use() replaces it.
std::mt19937_64* source = nullptr;
std::mt19937_64& gen() {
    return source ? *source : processGen();
}
} // namespace

std::mt19937_64* Random::use(std::mt19937_64* s) {
    return std::exchange(source, s);
}

std::mt19937_64& Random::generator() {
    return gen();
}
void Random::seed(std::uint64_t s) {
    gen().seed(s);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(gen());
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on a closed grid so both ends can come out.
    constexpr std::uint64_t kSteps = 1u << 24;
    auto k = std::uniform_int_distribution<std::uint64_t>(0, kSteps)(gen());
    float t = float(double(k) / double(kSteps));
    // At k == kSteps hi itself is returned, because lo + (hi - lo) can round to a different float.
    return t >= 1.f ? hi : lo + (hi - lo) * t;
}

float Random::value() {
    return range(0.f, 1.f);
}

} // namespace engine
