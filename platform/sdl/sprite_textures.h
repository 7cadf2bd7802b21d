// Renderer textures made from a sprite registry's pixels, one per sprite, remade when the
// sprite's pixels are replaced or its handle now names another sprite (after a clear). Once a
// texture holds a sprite's picture, the registry's copy of pixels that can be painted again
// (the art kit's) is let go: the texture is the one copy kept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Null when the sprite has no pixels (size-only registration), they are malformed or the
    // handle names nothing in `sprites` (the registry the handle comes from). Paints sprites
    // made on first use.
    SDL_Texture* get(engine::SpriteRegistry& sprites, const engine::Sprite& sprite);
    void clear();
    // Whether get(sprite) would return the texture it made last time, given the sprite's
    // registry data now (null when the handle is gone); nothing is made or painted.
    bool upToDate(const engine::Sprite& sprite, const engine::SpriteData* data) const;
    // Whether get(sprite) has made a texture for this very handle (it may be out of date).
    bool made(const engine::Sprite& sprite) const;
    // How many textures were made or remade, for tests of the cache.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t version = 0;
        // The buffer the texture was made from, watched (not held, so it can be let go): a
        // replaced buffer's address cannot be reused by another and mistaken for it.
        std::weak_ptr<const std::vector<std::uint8_t>> pixels;
        int width = 0, height = 0;
        bool made = false;     // this entry stands for the sprite's current generation
        bool released = false; // we let the registry's pixels go: the texture is the picture
    };
    // Whether `e` still shows `data` (the entry of `sprite` in its registry now).
    static bool current(const Entry& e, const engine::Sprite& sprite, const engine::SpriteData& data);
    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::uint64_t uploads_ = 0;
};

} // namespace platform
