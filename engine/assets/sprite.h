// Sprites are handles into a process-wide registry. The art kit fills it at start-up with
// pixels made in code; a run that draws nothing may register sizes only.
#pragma once

#include <cstdint>
#include <functional>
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
    // RGBA, 8 bits each, rows from the top; null when only the size is known or when they
    // are painted on first use.
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    // Paints the pixels the first time something asks for them (SpriteRegistry::withPixels),
    // so sprites a run never shows cost neither time nor memory.
    std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> paint;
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
    // The sprite with its pixels, painting them now if they are made on first use.
    const SpriteData* withPixels(Sprite s);
    size_t size() const { return sprites_.size(); }
    void clear();

private:
    std::vector<SpriteData> sprites_;
    std::unordered_map<std::string, int> byName_;
};

} // namespace engine
