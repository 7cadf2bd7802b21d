// Sprites are handles into a process-wide registry. The art kit fills it at start-up with
// pixels made in code; a run that draws nothing may register sizes only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct SpriteData {
    std::string name;
    int width = 0; // pixels
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    // Nine-slice borders in pixels (left, bottom, right, top); all zero for a plain sprite.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // RGBA, 8 bits each, rows from the top; null when only the size is known.
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    // Bumped whenever the pixels are replaced, so back ends can refresh cached textures.
    std::uint32_t version = 0;
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(int id) : id_(id) {}
    bool valid() const { return id_ >= 0; }
    explicit operator bool() const { return valid(); }
    int id() const { return id_; }
    bool operator==(const Sprite&) const = default;
    // Null for an invalid handle.
    const SpriteData* data() const;
    const std::string& name() const;
    Vec2 size() const; // pixels

private:
    int id_ = -1;
};

class SpriteRegistry {
public:
    static SpriteRegistry& shared();

    // Adds a sprite or replaces the one with the same name (keeping its handle).
    Sprite add(SpriteData data);
    Sprite find(const std::string& name) const;
    const SpriteData* get(Sprite s) const;
    size_t size() const { return sprites_.size(); }
    void clear();

private:
    std::vector<SpriteData> sprites_;
    std::unordered_map<std::string, int> byName_;
};

} // namespace engine
