// Rendered text for labels: fonts opened once per pixel size and weight, and rendered
// strings kept as textures, the least recently used dropped past a cap. A font (a face of its
// own, with its shaping tables and glyph cache: a few hundred KB) that renders nothing new for
// a while is closed: a scene's labels are rendered once and then drawn from their textures,
// so only the sizes of changing texts stay open; a closed one is opened again when needed.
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

    // Frames a font may go without rendering before it is closed: ten seconds at 60 Hz.
    static constexpr std::uint64_t kIdleFrames = 600;

    TextTextures(SDL_Renderer* renderer, FontFiles fonts = {}, size_t capacity = 256,
                 std::uint64_t idleFrames = kIdleFrames);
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
    // Once per painted frame: closes the fonts idle for `idleFrames` frames.
    void endFrame();
    // Fonts open now.
    size_t openFonts() const;

private:
    _TTF_Font* font(int pixelSize, bool bold);

    struct Font {
        _TTF_Font* font = nullptr; // null when it could not be opened (not retried)
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        std::string key;
        Text text;
    };
    SDL_Renderer* renderer_;
    FontFiles files_;
    size_t capacity_;
    std::uint64_t idleFrames_;
    std::uint64_t frame_ = 0;
    bool ttfReady_ = false;
    bool warnedFont_ = false;
    std::uint64_t renders_ = 0;
    std::map<std::pair<int, bool>, Font> fonts_;
    std::list<Entry> lru_; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace platform
