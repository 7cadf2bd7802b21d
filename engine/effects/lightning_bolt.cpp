/*
 * Keeps the bolt's shape as sideways fractions of its length, apart from the end points, so moving
 * an end stretches the same shape. jag() fills the fractions, points() turns them into world
 * positions for drawing, and update() asks for a new shape once the interval has passed.
 */
#include "engine/effects/lightning_bolt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dump.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

LightningBolt::LightningBolt() {
    setSegments(12);
}

void LightningBolt::setSegments(int n) {
    // One more offset than segments, so at least two; jag() and points() divide by the size less
    // one.
    offsets_.assign(size_t(std::clamp(n, 1, 1024)) + 1, 0.f);
    jag();
}

void LightningBolt::setJaggedness(float j) {
    jaggedness_ = std::isnan(j) ? 0.f : std::clamp(j, 0.f, 1.f);
    jag();
}

void LightningBolt::setSeed(std::uint32_t seed) {
    rng_.seed(seed);
    jag();
}

void LightningBolt::jag() {
    const size_t n = offsets_.size() - 1;
    auto unit = [this] { return float(rng_() >> 8) / 16777216.f * 2.f - 1.f; };
    // A random walk pulled back to 0 at the far end: jagged, but anchored at both ends.
    offsets_[0] = 0;
    for (size_t i = 1; i <= n; ++i)
        offsets_[i] = offsets_[i - 1] + unit();
    const float drift = offsets_[n];
    float peak = 0;
    for (size_t i = 0; i <= n; ++i) {
        // Takes off a growing share of the end value: a walk of 0, 1, 0.5 becomes 0, 0.75, 0,
        // which jaggedness 0.15 then scales to 0, 0.15, 0.
        offsets_[i] -= drift * float(i) / float(n);
        peak = std::max(peak, std::fabs(offsets_[i]));
    }
    // A single segment has no inner point, so the peak is 0 and the bolt is straight.
    const float k = peak > 0 ? jaggedness_ / peak : 0.f;
    for (auto& o : offsets_)
        o *= k;
    offsets_.front() = offsets_.back() = 0;
    sinceJag_ = 0;
}

std::vector<Vec3> LightningBolt::points() const {
    const size_t n = offsets_.size() - 1;
    const Vec3 along = end_ - start_;
    const float length = along.xy().length();
    // Sideways in the plane of the screen.
    const Vec2 side = length > 0 ? Vec2{-along.y, along.x} / length : Vec2{};
    std::vector<Vec3> out;
    out.reserve(n + 1);
    for (size_t i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        const Vec2 off = side * (offsets_[i] * length);
        out.push_back(start_ + along * t + Vec3{off.x, off.y, 0});
    }
    out.front() = start_;
    out.back() = end_;
    return out;
}

void LightningBolt::update() {
    if (!automatic_) return;
    sinceJag_ += engine().time().deltaTime;
    // jag() zeroes the timer, so a frame longer than several intervals still gives one new shape.
    if (sinceJag_ >= interval_) jag();
}

void LightningBolt::draw(const WorldToScreen& view, DrawList& out) const {
    DrawItem item;
    item.kind = DrawItem::Lines;
    item.color = color_;
    item.lineWidth = std::max(1.f, width_ * view.pixelsPerUnit);
    for (const Vec3& p : points())
        item.points.push_back(view.point(p));
    out.items.push_back(std::move(item));
}

void LightningBolt::dump(DumpWriter& w) const {
    w.set("automatic", automatic_);
    w.set("segments", segments());
}

} // namespace engine
