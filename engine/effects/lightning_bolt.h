// A lightning bolt: a jagged line between a start and an end point in the world. In automatic
// mode it re-jags itself every `interval` seconds of game time; otherwise it changes shape
// only when jag() is called. The ends always sit exactly on the start and end points, also
// when they move between jags.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class LightningBolt : public WorldDrawable {
public:
    LightningBolt();

    Vec3 start() const { return start_; }
    void setStart(Vec3 world) { start_ = world; }
    Vec3 end() const { return end_; }
    void setEnd(Vec3 world) { end_ = world; }

    bool automatic() const { return automatic_; }
    void setAutomatic(bool on) { automatic_ = on; }
    // Seconds between two shapes in automatic mode.
    float interval() const { return interval_; }
    void setInterval(float s) { interval_ = s > 0.001f ? s : 0.001f; }
    // Straight pieces between start and end (at least 1); a new count takes effect now.
    int segments() const { return int(offsets_.size()) - 1; }
    void setSegments(int n);
    // Largest sideways offset, as a fraction of the bolt's length.
    float jaggedness() const { return jaggedness_; }
    void setJaggedness(float j);
    // World units.
    float width() const { return width_; }
    void setWidth(float w) { width_ = w < 0 ? 0 : w; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setSeed(std::uint32_t seed);

    // A new random shape.
    void jag();
    // segments() + 1 world points from start to end.
    std::vector<Vec3> points() const;

    void draw(const WorldToScreen& view, DrawList& out) const override;
    std::string typeName() const override { return "LightningBolt"; }
    void dump(DumpWriter& w) const override;

protected:
    void update() override;

private:
    Vec3 start_{}, end_{1, 0, 0};
    bool automatic_ = true;
    float interval_ = 0.05f;
    float sinceJag_ = 0;
    float jaggedness_ = 0.15f;
    float width_ = 0.05f;
    Color color_ = Color::rgba8(200, 220, 255);
    std::mt19937 rng_{7};
    // Sideways offset of each point as a fraction of the length; 0 at both ends.
    std::vector<float> offsets_;
};

} // namespace engine
