// Sprites: entries of the engine's sprite registry (Engine::sprites()), reached through
// Sprite handles. The art kit fills it at start-up; pixels are made in code, by default the
// first time something draws the sprite, and a run that draws nothing may register sizes only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/registry.h"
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
    // Paints the pixels the first time something asks for them (SpriteRegistry::prepared),
    // so sprites a run never shows cost neither time nor memory. Kept afterwards, so pixels a
    // back end has copied into a texture can be let go (releasePixels) and painted again if
    // they are ever wanted. It may run on the thread of SpriteWarmUp, which paints sprites
    // ahead, so it must not touch state the main thread uses without synchronisation.
    std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> paint;
    // Bumped whenever the entry is replaced, so back ends can refresh cached textures.
    std::uint32_t version = 0;
    // True once releasePixels let them go: a back end holds the picture, so nothing needs to
    // paint them ahead.
    bool pixelsReleased = false;

    Vec2 size() const { return {float(width), float(height)}; }
    void prepare() {
        if (pixels || !paint) return;
        pixels = paint();
        pixelsReleased = false;
    }
    // Drops the pixels when they can be painted again (a back end holds its own copy); false
    // when they stay (there are none, or nothing could make them again).
    bool releasePixels() {
        if (!pixels || !paint) return false;
        pixels.reset();
        pixelsReleased = true;
        return true;
    }
};

using Sprite = AssetHandle<SpriteData>;
using SpriteRegistry = AssetRegistry<SpriteData>;

} // namespace engine
