/*
 * Keeps one SDL texture per sprite index and rebuilds it when the registry's data stops matching
 * what the entry recorded. get() returns the stored texture if current() accepts it; otherwise it
 * has the registry prepare the pixels, uploads them and then releases the registry's copy.
 * upToDate() applies the same test without creating anything.
 */
#include "platform/sdl/sprite_textures.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace platform {

SpriteTextures::~SpriteTextures() {
    clear();
}

void SpriteTextures::clear() {
    for (auto& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

bool SpriteTextures::current(const Entry& e, const engine::Sprite& sprite, const engine::SpriteData& data) {
    if (!e.made || e.generation != sprite.generation() || e.version != data.version ||
        e.width != data.width || e.height != data.height)
        return false;
    // Neither pointer ordering before the other means both share one owner. This works without
    // locking the weak pointer, even after its buffer is gone.
    if (data.pixels) return !e.pixels.owner_before(data.pixels) && !data.pixels.owner_before(e.pixels);
    return e.released && data.paint; // still the picture we let go
}

SDL_Texture* SpriteTextures::get(engine::SpriteRegistry& sprites, const engine::Sprite& sprite) {
    const engine::SpriteData* now = sprites.get(sprite);
    if (!now) return nullptr;
    size_t index = size_t(sprite.index());
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& e = entries_[index];
    if (e.texture && current(e, sprite, *now)) return e.texture;

    const engine::SpriteData* data = sprites.prepared(sprite);
    if (!data->pixels || data->width <= 0 || data->height <= 0) return nullptr;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = Entry{};
    // Four bytes per RGBA pixel, widened before multiplying so large sizes do not overflow int: 64
    // x 32 needs 8192.
    size_t needed = size_t(data->width) * size_t(data->height) * 4;
    if (data->pixels->size() < needed) {
        engine::log::warning("sprite '" + data->name + "': pixel buffer smaller than its size, not drawn");
        // Records the rejected buffer without a texture, so upToDate() sees nothing new until the
        // sprite's data changes.
        e = Entry{nullptr,     sprite.generation(), data->version, data->pixels,
                  data->width, data->height,        true,          false};
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       data->width, data->height);
    if (!t) {
        engine::log::warning("sprite '" + data->name + "': cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, data->pixels->data(), data->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++uploads_;
    e = Entry{t, sprite.generation(), data->version, data->pixels, data->width, data->height, true, false};
    // Released only after the upload has read the pixels. From then on current() finds no buffer
    // and relies on this flag.
    e.released = sprites.edit(sprite)->releasePixels();
    return t;
}

bool SpriteTextures::made(const engine::Sprite& sprite) const {
    const size_t id = size_t(sprite.index());
    return sprite.valid() && id < entries_.size() && entries_[id].made &&
           entries_[id].generation == sprite.generation();
}

bool SpriteTextures::upToDate(const engine::Sprite& sprite, const engine::SpriteData* data) const {
    // Never made: still right as long as there is nothing to make.
    if (!made(sprite)) return !data || (!data->pixels && !data->paint);
    return data && current(entries_[size_t(sprite.index())], sprite, *data);
}

} // namespace platform
