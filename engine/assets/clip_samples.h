// A clip's interleaved samples, kept as 16-bit integers: what a sound device plays, at half
// the memory of floats (music is most of a run's sound). Made from floats in [-1, 1]: NaN
// becomes silence and overload full scale, as the device would have it, so a clip played at
// its own rate reaches a 16-bit device sample for sample as its floats would have.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

class ClipSamples {
public:
    static constexpr float kFullScale = 32767.f;

    // The device's rounding: to the nearest step, halves away from zero.
    static std::int16_t quantise(float v) {
        v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
        return std::int16_t(v * kFullScale + (v < 0 ? -0.5f : 0.5f));
    }
    static float toFloat(std::int16_t v) { return float(v) / kFullScale; }

    ClipSamples() = default;
    ClipSamples(const std::vector<float>& floats) { // NOLINT: made from a recipe's floats
        values_.reserve(floats.size());
        for (float v : floats)
            values_.push_back(quantise(v));
    }
    ClipSamples(std::initializer_list<float> floats) : ClipSamples(std::vector<float>(floats)) {}

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const std::int16_t* data() const { return values_.data(); }
    // Sample i as a float in [-1, 1].
    float operator[](std::size_t i) const { return toFloat(values_[i]); }
    float front() const { return toFloat(values_.front()); }
    float back() const { return toFloat(values_.back()); }
    void push_back(float v) { values_.push_back(quantise(v)); }
    void assign(std::size_t n, float v) { values_.assign(n, quantise(v)); }
    // Cuts, or pads with silence.
    void resize(std::size_t n) { values_.resize(n, 0); }
    bool operator==(const ClipSamples&) const = default;

    // Reads the samples as floats.
    class Iterator {
    public:
        using value_type = float;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const std::int16_t* at) : at_(at) {}
        float operator*() const { return toFloat(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        bool operator==(const Iterator&) const = default;

    private:
        const std::int16_t* at_ = nullptr;
    };
    Iterator begin() const { return Iterator(values_.data()); }
    Iterator end() const { return Iterator(values_.data() + values_.size()); }

private:
    std::vector<std::int16_t> values_;
};

} // namespace engine
