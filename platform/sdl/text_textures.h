// Rendered text for labels: fonts opened once per pixel size and weight, and rendered
// strings kept as textures, the least recently used dropped past a cap.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace platform {

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TextTextures {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextTextures(SDL_Renderer* renderer, FontFiles fonts = {}, size_t capacity = 256);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Null for empty text, a missing font or text the font cannot render. Valid until the
    // next call. A "\n" starts a new line; the lines line up with each other by `align`.
    const Text* get(const std::string& utf8, int pixelSize, bool bold, std::uint8_t r, std::uint8_t g,
                    std::uint8_t b, engine::TextAlign align = engine::TextAlign::Center);
    size_t size() const { return lru_.size(); }
    size_t capacity() const { return capacity_; }
    // How many strings were rendered (cache misses), for tests of the cache.
    std::uint64_t renders() const { return renders_; }
    void clear();

private:
    _TTF_Font* font(int pixelSize, bool bold);

    struct Entry {
        std::string key;
        Text text;
    };
    SDL_Renderer* renderer_;
    FontFiles files_;
    size_t capacity_;
    bool ttfReady_ = false;
    bool warnedFont_ = false;
    std::uint64_t renders_ = 0;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    std::list<Entry> lru_; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace platform
